/*
 * These tests run a form row helper against a fake page. The fixture puts shapes on the page's
 * layers and gives the helper their identifiers; the helper gets the drawing with a call and finds
 * the shapes there. Results are therefore read mostly from the shapes, whose properties are
 * addressed by number and compared as text. The order in which items are added matters, because
 * several queries answer with the first match.
 */
#include "drawing/rows/kFormRowHelper.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/FormRowFakes.h"

#include <gtest/gtest.h>

namespace {
// Rectangles read left, top, right, bottom with y growing upwards, so this row is 100 high, from
// 1000 down to 900.
constexpr SRect kRowRect(0, 1000, 1000, 900);
constexpr SRect kInside(100, 980, 200, 920);

class kFormRowHelperTest : public ::testing::Test {
protected:
  // The region goes onto the page first, because the helper is built with what AddRegion returns.
  kFormRowHelperTest() : row(0, page.AddRegion("DYNROWCONTENT", kRowRect), kRowRect) {}

  // Adding the shape to the page is not enough: the helper works on the identifiers it was given,
  // in the order they were given.
  template <class Kind>
  Kind& Item()
  {
    Kind& item = page.Add<Kind>(page.Entry(), kInside);
    row.AddEntryId(item.Qry_Id());
    return item;
  }
  FakeMember& Line()
  {
    FakeMember& line = page.Add<FakeMember>(page.Lines(), kInside);
    row.AddLineId(line.Qry_Id());
    return line;
  }
  // Dereferences without a check, so it may be called only while the region shape is still on the
  // page.
  kShape& Region() { return *row.Qry_RegionShape(*page.drawing); }

  FakeFormItemValues values;
  FormPage page;
  // Must stay declared after page: members are built in declaration order, and the initialiser of
  // row already calls page.AddRegion.
  kFormRowHelper row;
};

// One property of a text item, with its text before and after the row is numbered as index 4.
struct BracketCase {
  const char* name;
  WORD number;
  std::string before;
  std::string after;
};

class kFormRowHelperNumberTest : public kFormRowHelperTest, public ::testing::WithParamInterface<BracketCase> {};

TEST_P(kFormRowHelperNumberTest, RewritesTheLastBracketIndex)
{
  fiText& item = Item<fiText>();
  item.SetProperty(GetParam().number, GetParam().before);
  // Index 4 replaces what stands in the last closed bracket pair, and a plus sign is kept:
  // "Item[+0]" becomes "Item[+4]". Text without a closed pair stays as it is.
  row.Exec_Number(*page.drawing, 4, 6);
  EXPECT_EQ(item.Qry_Property(GetParam().number), GetParam().after);
}

// The case name becomes part of the test name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, kFormRowHelperNumberTest,
                         ::testing::Values(BracketCase{"Name", 17, "Weight[0]", "Weight[4]"},
                                           BracketCase{"NameWithoutBrackets", 17, "Total", "Total"},
                                           BracketCase{"LastPairOnly", 17, "a[1]b[2]", "a[1]b[4]"},
                                           BracketCase{"XmlPath", 1101, "CASE/Item[+0]/Weight", "CASE/Item[+4]/Weight"},
                                           BracketCase{"LinkIntermed", 93, "Other[1]", "Other[4]"},
                                           BracketCase{"UnclosedBracket", 17, "Weight[0", "Weight[0"},
                                           BracketCase{"GroupOfATextStays", 52, "G[0]", "G[0]"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Numbering as 5 of 7 writes the index to 1108, the count to 1109 and the region's own 11005 to
// 1110.
TEST_F(kFormRowHelperTest, NumberingWritesTheRowFiguresAndMarksEveryShape)
{
  Region().SetProperty(11005, "12");
  fiText& text = Item<fiText>();
  FakeMember& line = Line();
  row.Exec_Number(*page.drawing, 5, 7);
  EXPECT_EQ(text.Qry_Property(1108), "5");
  EXPECT_EQ(text.Qry_Property(1109), "7");
  EXPECT_EQ(text.Qry_Property(1110), "12");
  EXPECT_TRUE(text.Qry_StateFlag(kFormRowHelper::kDynamicRowMark));
  EXPECT_TRUE(line.Qry_StateFlag(kFormRowHelper::kDynamicRowMark));
  EXPECT_TRUE(Region().Qry_StateFlag(kFormRowHelper::kDynamicRowMark));
  // Numbering leaves the position given at construction alone.
  EXPECT_EQ(row.Qry_Position(), 0);
}

// Which properties are rewritten depends on the kind of item, and for a button also on its action
// in 1301. Action 10 rewrites 1309 and 1324 but not 1315; action 2 rewrites 1318 but not 1307.
// Property 52 changes on a check box and stays on a combo.
TEST_F(kFormRowHelperTest, NumberingRewritesTheReferencesOfEachKind)
{
  fiCBox& box = Item<fiCBox>();
  box.SetProperty(52, "Sex[0]");
  fiCombo& combo = Item<fiCombo>();
  combo.SetProperty(1801, "Table[0]");
  combo.SetProperty(52, "G[0]");
  fiBtn& date = Item<fiBtn>();
  date.SetProperty(1301, "10");
  date.SetProperty(1309, "Day[0]");
  date.SetProperty(1324, "Time[0]");
  date.SetProperty(1315, "Lat[0]");
  fiBtn& gps = Item<fiBtn>();
  gps.SetProperty(1301, "2");
  gps.SetProperty(1318, "Mgrs[0]");
  gps.SetProperty(1307, "Date[0]");
  fiBtn& insert = Item<fiBtn>();
  insert.SetProperty(1301, "13");
  insert.SetProperty(1327, "To[0]");
  row.Exec_Number(*page.drawing, 3, 4);
  EXPECT_EQ(box.Qry_Property(52), "Sex[3]");
  EXPECT_EQ(combo.Qry_Property(1801), "Table[3]");
  EXPECT_EQ(combo.Qry_Property(52), "G[0]");
  EXPECT_EQ(date.Qry_Property(1309), "Day[3]");
  EXPECT_EQ(date.Qry_Property(1324), "Time[3]");
  EXPECT_EQ(date.Qry_Property(1315), "Lat[0]");
  EXPECT_EQ(gps.Qry_Property(1318), "Mgrs[3]");
  EXPECT_EQ(gps.Qry_Property(1307), "Date[0]");
  EXPECT_EQ(insert.Qry_Property(1327), "To[3]");
}

TEST_F(kFormRowHelperTest, BlanksAndALineBreakLeaveTheRowEmpty)
{
  Item<fiText>().SetProperty(kFakeValueProperty, "  \r\n\t");
  EXPECT_TRUE(row.Qry_IsEmpty(*page.drawing));
  // The blank item stays in the row, so a single item with visible text is enough to make the row
  // count as filled.
  Item<fiText>().SetProperty(kFakeValueProperty, " x ");
  EXPECT_FALSE(row.Qry_IsEmpty(*page.drawing));
}

// Both items hold visible text, yet the formula in 1103 and the link in 84 each take their item
// out of the count.
TEST_F(kFormRowHelperTest, ComputedAndLinkedValuesAreNoUserData)
{
  fiText& computed = Item<fiText>();
  computed.SetProperty(kFakeValueProperty, "42");
  computed.SetProperty(1103, "=A+B");
  fiText& linked = Item<fiText>();
  linked.SetProperty(kFakeValueProperty, "Smith");
  linked.SetProperty(84, "Officer");
  EXPECT_TRUE(row.Qry_IsEmpty(*page.drawing));
}

TEST_F(kFormRowHelperTest, ALinkedEvidenceLinkIsUserData)
{
  fiEvidLink& link = Item<fiEvidLink>();
  Item<fiText>().SetProperty(kFakeValueProperty, " ");
  EXPECT_TRUE(row.Qry_IsEmpty(*page.drawing));
  // An evidence link counts through its property 61, not through the value property used for text.
  link.SetProperty(61, "E-1");
  EXPECT_FALSE(row.Qry_IsEmpty(*page.drawing));
}

TEST_F(kFormRowHelperTest, OffsetMovesTheRectangleAndEveryShape)
{
  fiText& item = Item<fiText>();
  FakeMember& line = Line();
  // The helper's own rectangle and the region shape must move together: 1000 - 500 gives the top
  // 500, and 900 - 500 the bottom 400.
  row.Exec_Offset(*page.drawing, SPoint(0, -500));
  EXPECT_EQ(row.Qry_Rect(), SRect(0, 500, 1000, 400));
  EXPECT_EQ(item.bounds, SRect(100, 480, 200, 420));
  EXPECT_EQ(line.bounds, SRect(100, 480, 200, 420));
  SRect region;
  ASSERT_TRUE(RegionRect(Region(), region));
  EXPECT_EQ(region, SRect(0, 500, 1000, 400));
}

TEST_F(kFormRowHelperTest, MaximumRowsComeFromTheRegion)
{
  EXPECT_EQ(row.Qry_MaxRows(*page.drawing), 0);
  Region().SetProperty(11005, "12");
  EXPECT_EQ(row.Qry_MaxRows(*page.drawing), 12);
}

TEST_F(kFormRowHelperTest, TheRowButtonIsTheFirstButtonOfActionSix)
{
  fiBtn& date = Item<fiBtn>();
  date.SetProperty(1301, "1");
  // Zero means that nothing was found: a button with action 1 is neither the row button nor a
  // first field.
  EXPECT_EQ(row.Qry_RowButton(*page.drawing), 0u);
  EXPECT_EQ(row.Qry_FirstField(*page.drawing), 0u);
  fiText& field = Item<fiText>();
  fiBtn& add = Item<fiBtn>();
  add.SetProperty(1301, "6");
  EXPECT_EQ(row.Qry_RowButton(*page.drawing), add.Qry_Id());
  EXPECT_EQ(row.Qry_FirstField(*page.drawing), field.Qry_Id());
}

TEST_F(kFormRowHelperTest, EvidenceLinksTakeTheIdentifiersFromTheStart)
{
  fiEvidLink& first = Item<fiEvidLink>();
  Item<fiText>();
  fiEvidLink& second = Item<fiEvidLink>();
  fiEvidLink& third = Item<fiEvidLink>();
  // Starting at index 1 skips "A". The text item between the links takes no identifier, and the
  // third link stays empty because the list has run out; the result counts the links filled.
  EXPECT_EQ(row.Exec_FillEvidenceLinks(*page.drawing, {"A", "B", "C"}, 1), 2);
  EXPECT_EQ(first.Qry_Property(61), "B");
  EXPECT_EQ(second.Qry_Property(61), "C");
  EXPECT_EQ(third.Qry_Property(61), "");
}

TEST_F(kFormRowHelperTest, ClonesAreMovedToTheNewTop)
{
  Item<fiText>().SetProperty(17, "Weight[0]");
  Line();
  std::vector<std::unique_ptr<kShape>> lines;
  std::vector<std::unique_ptr<kShape>> entries;
  // The shift is the new top less the row's top, 700 - 1000 = -300, so an item from 980 to 920
  // lands at 680 to 620. The clones keep "[0]" in their names, as cloning does not number them.
  row.Qry_ClonedShapes(*page.drawing, 700, lines, entries);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->Qry_Bounds(), SRect(100, 680, 200, 620));
  EXPECT_TRUE(IsOfClassNamed(*entries[0], "fiText"));
  EXPECT_EQ(entries[0]->Qry_Property(17), "Weight[0]");
}

TEST_F(kFormRowHelperTest, RemovingDeletesEveryShapeAndSkipsMissingOnes)
{
  Item<fiText>();
  Line();
  // No shape has this identifier; the removal must pass over it and still delete the others.
  row.AddEntryId(9999);
  row.Exec_RemoveShapes(*page.drawing);
  EXPECT_EQ(page.Entry().Qry_Shapes().Qry_Count(), 0u);
  EXPECT_EQ(page.Lines().Qry_Shapes().Qry_Count(), 0u);
  EXPECT_EQ(page.Rows().Qry_Shapes().Qry_Count(), 0u);
  // The helper forgets its identifiers together with the shapes, so Region() must not be used from
  // here on.
  EXPECT_EQ(row.Qry_RegionId(), 0u);
  EXPECT_TRUE(row.Qry_EntryIds().empty());
}
}  // namespace
