/*
 * Checks the row operations of a form drawing: folding, removing, copying, rebuilding, preparing
 * for print and the work around a save. Rows are stacked by key and top with y growing upward, so
 * lower rows have negative tops and moving up adds to them. After an operation the tests compare
 * tops, fold marks, stored heights and what the layers still hold. The save tests put a row
 * builder and recording services on top of the base fixture and reach the drawing through its
 * broadcast.
 */
#include "drawing/tests/FormRowsFixture.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/events/kBroadcastResources.h"

#include <gtest/gtest.h>

namespace drawing_form_rows_test {
namespace {
using DrawingFormRowsTest = FormRowsFixture;

TEST_F(DrawingFormRowsTest, FoldingARowMovesTheRowsBelowUpOnEveryLayerAndUnfoldingMovesThemBack)
{
  fiFormRow& first = Row("1", 0);
  fiFormRow& second = Row("2", -50);
  fiFormRow& third = Row("3", -100);
  fiText& item = Member(page.Entry(), "2", -55);
  FakeMember& line = Member<FakeMember>(page.Lines(), "3", -105);

  // The fold takes out the 50 units of row "2": what lies below rises by 50, the third row from
  // -100 to -50 and its line from -105 to -55. Row "1" lies above and stays.
  Drawing().Exec_CollapseRow(second, false);
  EXPECT_EQ(second.Qry_Property(kPropFoldedHeight), "50");
  // The mark is the key of the folded row, and the row's members get the same one, so unfolding
  // can tell whose fold hid them.
  EXPECT_EQ(second.Qry_Property(kPropFoldMark), "2");
  EXPECT_EQ(item.Qry_Property(kPropFoldMark), "2");
  EXPECT_EQ(Top(third), -50);
  EXPECT_EQ(Top(line), -55) << "Form Lines takes the notification too";
  EXPECT_EQ(Top(first), 0);

  Drawing().Exec_ExpandCollapsedRows();
  EXPECT_EQ(Top(third), -100);
  EXPECT_EQ(Top(line), -105);
  EXPECT_EQ(second.Qry_Property(kPropFoldMark), "");
  EXPECT_EQ(item.Qry_Property(kPropFoldMark), "");
  EXPECT_EQ(second.Qry_Property(kPropFoldedHeight), "") << "the stored height goes";
}

TEST_F(DrawingFormRowsTest, ShowingTheHeaderChildUnfoldsItOnlyWhenItIsAHeaderRow)
{
  for (const int childType : {20, 0}) {
    FormPage fresh;
    // The swap puts an empty drawing under the fixture's helpers for each round. The drawing of
    // the round before is destroyed with `fresh`.
    std::swap(page.drawing, fresh.drawing);
    fiFormRow& group = Row("1", 0, 100);
    fiFormRow& header = Row("1.0", 0, 30, childType);
    // The header starts with a stored height, as if folded earlier. Those 30 units are what its
    // unfold gives back to the rows below.
    header.SetPropertyInt(kPropFoldedHeight, 30);
    fiFormRow& next = Row("2", -100);
    Drawing().Exec_CollapseRow(group, true);
    // The group's fold lifts the next row by 100; the header's unfold lowers it by 30 again.
    EXPECT_EQ(Top(next), childType == 20 ? -30 : 0) << "child type " << childType;
  }
}

TEST_F(DrawingFormRowsTest, RemovingARowsContentDetachesItsObjectsForTheCaller)
{
  fiFormRow& first = Row("1", 0);
  fiFormRow& second = Row("2", -50);
  fiText& item = Member(page.Entry(), "1", -5);
  FakeMember& line = Member<FakeMember>(page.Lines(), "1", -5);
  Member<FakeMember>(page.Lines(), "2", -55);
  std::vector<std::unique_ptr<kShape>> lines;
  std::vector<std::unique_ptr<kShape>> entries;

  // Empty lists are how a caller learns that nothing was removed. Exec_DropEmptyRows depends on it
  // to pass over a row without a key instead of finding it again forever.
  Drawing().Exec_RemoveRowContent(first, "", lines, entries);
  EXPECT_TRUE(lines.empty() && entries.empty()) << "no key, nothing removed";

  Drawing().Exec_RemoveRowContent(first, "1", lines, entries);
  ASSERT_EQ(lines.size(), 1u);
  // The removed shapes now belong to the two lists, so `line`, `first` and `item` are still valid
  // to compare by address.
  EXPECT_EQ(lines[0].get(), &line);
  ASSERT_EQ(entries.size(), 2u);
  // The order of the detached entries is left open; either one is accepted.
  EXPECT_TRUE((entries[0].get() == &first && entries[1].get() == &item) ||
              (entries[0].get() == &item && entries[1].get() == &first));
  EXPECT_EQ(page.Lines().Qry_Shapes().Qry_Count(), 1u);
  EXPECT_EQ(page.Entry().Qry_Shapes().Qry_Count(), 1u);
  EXPECT_EQ(Top(second), 0) << "the row below moves up by the removed row's height";
}

TEST_F(DrawingFormRowsTest, CopyingARowsContentClonesItsObjectsToTheTargetKeyAndTop)
{
  Row("1", 0);
  Row("2", -50);
  Member(page.Entry(), "1", -5);
  Member<FakeMember>(page.Lines(), "1", -5);
  Member<FakeMember>(page.Lines(), "2", -55);
  kWrkBk workbook;
  std::vector<std::unique_ptr<kShape>> lines;
  std::vector<std::unique_ptr<kShape>> entries;
  std::vector<std::unique_ptr<kDrawing>> drawings;

  // Both calls that must copy nothing write to the same lists, so one check after them covers the
  // two.
  Drawing().Exec_CopyRowContent("1", "", -200, &workbook, lines, entries, drawings);
  Drawing().Exec_CopyRowContent("7", "3", -200, &workbook, lines, entries, drawings);
  EXPECT_TRUE(lines.empty() && entries.empty()) << "an empty target key, or no row of the source key";

  Drawing().Exec_CopyRowContent("1", "3", -200, &workbook, lines, entries, drawings);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Qry_Property(kPropKey), "3");
  // The copies keep their distance from the row's top: the row moves from 0 to -200, so the line
  // at -5 lands at -205.
  EXPECT_EQ(Top(*lines[0]), -205);
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& entry : entries)
    EXPECT_EQ(entry->Qry_Property(kPropKey), "3");
  EXPECT_EQ(page.Entry().Qry_Shapes().Qry_Count(), 3u) << "the copies are the caller's";
}

TEST_F(DrawingFormRowsTest, RebuildingFoldsHeadersThenHiddenGroupsWithTheirHeaderAndRecalculates)
{
  fiFormRow& header = Row("1", 0, 50, 20);
  fiFormRow& group = Row("2", -50, 100);
  // This flag makes the group one that the rebuild folds in its second pass, after the rows of
  // type 20.
  group.SetFlag(1, 0x4000000, true);
  fiFormRow& groupHeader = Row("2.0", -50, 30, 20);
  fiFormRow& last = Row("3", -150);
  // The flag asks for the rebuild. It must be clear afterwards, or the same work would be due
  // again.
  Drawing().SetFlag(kDrawing::kFlagSet, 1, true);

  Drawing().Exec_RebuildFormRows();
  EXPECT_EQ(Drawing().Qry_Layer("Form Rows"), nullptr) << "an empty row layer holds no dynamic rows";
  EXPECT_EQ(header.Qry_Property(kPropFoldMark), "1");
  EXPECT_EQ(group.Qry_Property(kPropFoldedHeight), "100");
  // The stored height outlasts the header's unfold in the second pass, whereas
  // Exec_ExpandCollapsedRows clears it.
  EXPECT_EQ(groupHeader.Qry_Property(kPropFoldedHeight), "30") << "folded by the first pass";
  // Lifted by both headers' folds (50, 30) and the group's (100), lowered by its header's unfold (30).
  EXPECT_EQ(Top(last), -150 + 50 + 30 + 100 - 30);
  EXPECT_EQ(recalculations, 1);
  EXPECT_EQ(Drawing().Qry_Flag(kDrawing::kFlagSet, 1), 0u);
}

TEST_F(DrawingFormRowsTest, WithDynamicRowsTheRebuildOnlyRenewsTheRowGuids)
{
  // A region of this name on Form Rows makes the page one with dynamic rows, so the layer stays
  // and the rebuild takes its short path.
  const DWORD region = page.AddRegion("DYNROWCONTENT", SRect(0, 0, 100, -50));
  fiFormRow& header = Row("1", 0, 50, 20);
  Drawing().SetFlag(kDrawing::kFlagSet, 1, true);
  Drawing().Exec_RebuildFormRows();
  kLayer* rows = Drawing().Qry_Layer("Form Rows");
  ASSERT_NE(rows, nullptr);
  kShape* regionShape = nullptr;
  ASSERT_TRUE(rows->Qry_Shapes().Qry_FindById(region, regionShape));
  EXPECT_EQ(regionShape->Qry_Property(60).size(), 36u) << "a new row Guid";
  // A row of type 20 would be folded by the full rebuild, so the missing mark shows that the
  // folding was skipped, as the count of 0 does for the recalculation.
  EXPECT_EQ(header.Qry_Property(kPropFoldMark), "");
  EXPECT_EQ(recalculations, 0);
  EXPECT_EQ(Drawing().Qry_Flag(kDrawing::kFlagSet, 1), 0u);
}

TEST_F(DrawingFormRowsTest, RowsAreAskedAboutEmptinessOnlyWhenThereAreRows)
{
  // The row has a value but lies on no layer. It still reads as empty, because without rows on
  // Form Entry its value is not asked for.
  fiFormRow loose(SRect(0, 10, 10, 0));
  loose.SetProperty(kPropRowValue, "x");
  EXPECT_TRUE(Drawing().Qry_RowIsEmpty(loose)) << "no rows on Form Entry";
  fiFormRow& row = Row("1", 0);
  EXPECT_TRUE(Drawing().Qry_RowIsEmpty(row));
  row.SetProperty(kPropRowValue, "x");
  EXPECT_FALSE(Drawing().Qry_RowIsEmpty(row));
}

TEST_F(DrawingFormRowsTest, FormRowsAreTheLayoutOnFormRowsElseTheRowsOnFormEntry)
{
  EXPECT_FALSE(Drawing().Qry_HasFormRows());
  Row("1", 0);
  EXPECT_FALSE(Drawing().Qry_HasFormRows()) << "Form Rows decides while it is there";
  page.Add<kFormLayout>(page.Rows(), SRect(0, 0, 100, -100));
  EXPECT_TRUE(Drawing().Qry_HasFormRows());
  // The layout goes with its layer, so this last yes can only come from row "1" on Form Entry.
  Drawing().Exec_DeleteLayer("Form Rows");
  EXPECT_TRUE(Drawing().Qry_HasFormRows());
}

TEST_F(DrawingFormRowsTest, TheFormLayersAddCopiesOfTheOtherFormsMembers)
{
  FormPage other;
  other.Add<FakeMember>(other.Lines(), SRect(0, 10, 10, 0));
  other.Add<fiText>(other.Entry(), SRect(0, 10, 10, 0));
  other.Add<FakeMember>(other.Rows(), SRect(0, 10, 10, 0));
  const std::int32_t offset = -100;
  Drawing().Exec_CopyFormLayersFrom(*other.drawing, &offset);
  EXPECT_EQ(page.Lines().Qry_Shapes().Qry_Count(), 1u);
  ASSERT_EQ(page.Entry().Qry_Shapes().Qry_Count(), 1u);
  // The offset is added to the copy's top: 10 - 100 = -90. Members of the other form's Form Rows
  // are not taken over, as the next check shows.
  EXPECT_EQ(Top(*page.Entry().Qry_Shapes().Qry_Members().front()), -90);
  EXPECT_EQ(page.Rows().Qry_Shapes().Qry_Count(), 0u);
}

// The row keys left on "Form Entry", in layer order.
std::vector<std::string> RowKeys(kDrawing& drawing)
{
  std::vector<kShape*> rows;
  drawing.Qry_FormRows(rows);
  // A row without a key adds an empty string, so a list of one empty string means one row is left,
  // not none.
  std::vector<std::string> keys;
  for (const kShape* row : rows)
    keys.push_back(row->Qry_Property(508));
  return keys;
}

TEST_F(DrawingFormRowsTest, PrintingDropsEmptyOptionalRowsAndTheirDroppableAncestors)
{
  // A row marked `sibling` is not dropped on its own account as a repeating row, yet it can still
  // go as the ancestor of an empty leaf row.
  struct Spec {
    const char* key;
    int type;
    int dropCount;
    bool sibling;
    bool foldWhenEmpty;
    const char* value;
    int affinity;
  };
  // In the case of the highest ancestor, the search from "1.1.1" climbs past "1.1" and settles on
  // "1". The leaf has type 0 and no fold flag, so it could not go by itself; that nothing is left
  // shows that removing "1" takes the rows under it along.
  const struct {
    const char* name;
    std::vector<Spec> rows;
    std::vector<std::string> left;
  } cases[] = {
      {"a repeating row with 1906 = 0 stays", {{"1", 10, 0, false, false, "", 0}}, {"1"}},
      {"a repeating row with 1906 = 1 goes", {{"1", 10, 1, false, false, "", 0}}, {}},
      {"a row with data stays", {{"1", 10, 1, false, false, "x", 0}}, {"1"}},
      {"a row with an affinity stays", {{"1", 10, 1, false, false, "", 10}}, {"1"}},
      {"siblings stay", {{"1", 10, 1, true, false, "", 0}, {"2", 10, 1, true, false, "", 0}}, {"1", "2"}},
      {"an empty child takes its droppable ancestor along",
       {{"1", 10, 1, true, false, "", 0}, {"1.1", 0, 0, false, false, "", 0}, {"2", 0, 0, false, false, "x", 0}},
       {"2"}},
      {"the highest droppable ancestor goes",
       {{"1", 10, 1, true, false, "", 0}, {"1.1", 10, 1, true, false, "", 0}, {"1.1.1", 0, 0, false, false, "", 0}},
       {}},
      {"an ancestor with 1906 = 0 is not taken",
       {{"1", 10, 0, true, false, "", 0}, {"1.1", 0, 0, false, false, "", 0}},
       {"1", "1.1"}},
      {"an empty row folding when empty goes", {{"1", 0, 0, false, true, "", 0}}, {}},
      {"a repeating row folding when empty stays", {{"1", 10, 0, false, true, "", 0}}, {"1"}},
      {"a row without a key is passed over", {{"", 10, 1, false, false, "", 0}}, {""}},
  };
  for (const auto& c : cases) {
    FormPage fresh;
    std::swap(page.drawing, fresh.drawing);
    // The set holds addresses of rows from the round before, which are destroyed by now. A new row
    // at a reused address would wrongly count as one of them.
    siblings.clear();
    std::int32_t top = 0;
    for (const Spec& spec : c.rows) {
      fiFormRow& row = Row(spec.key, top, 50, spec.type);
      top -= 50;
      row.SetPropertyInt(1906, spec.dropCount);
      row.SetPropertyInt(1908, spec.affinity);
      row.SetProperty(kPropRowValue, spec.value);
      row.rowFlags = spec.foldWhenEmpty ? 8 : 0;
      if (spec.sibling)
        siblings.insert(&row);
    }
    // For the row without a key, the removal takes nothing away and the row is still a candidate
    // in the next scan. This call returns only because such rows are remembered and passed over.
    Drawing().Exec_DropEmptyRows();
    EXPECT_EQ(RowKeys(Drawing()), c.left) << c.name;
  }
}

TEST_F(DrawingFormRowsTest, PrintingFoldsHeadersRowsNotPrintedAndEmptyRowsFoldingWhenEmpty)
{
  fiFormRow& header = Row("1", 0, 50, 20);
  fiFormRow& notPrinted = Row("2", -50);
  notPrinted.SetFlag(1, 0x2000, true);
  fiFormRow& empty = Row("3", -100);
  empty.rowFlags = 8;
  fiFormRow& filled = Row("4", -150);
  filled.rowFlags = 8;
  filled.SetProperty(kPropRowValue, "x");
  fiFormRow& folded = Row("5", -200, 50, 20);
  // This row has type 20 but already carries a mark, which counts as hidden. It is skipped, so the
  // mark is not overwritten with "5" and its height is not taken off twice.
  folded.SetProperty(kPropFoldMark, "elsewhere");
  fiFormRow& plain = Row("6", -250);
  // A row without a key gets no mark and would qualify in every scan, so only the record of rows
  // already folded ends the loop.
  fiFormRow& keyless = Row("", -300, 50, 20);

  Drawing().Exec_CollapseRowsForPrint();
  EXPECT_EQ(header.Qry_Property(kPropFoldMark), "1");
  EXPECT_EQ(notPrinted.Qry_Property(kPropFoldMark), "2");
  EXPECT_EQ(empty.Qry_Property(kPropFoldMark), "3");
  EXPECT_EQ(filled.Qry_Property(kPropFoldMark), "");
  EXPECT_EQ(folded.Qry_Property(kPropFoldMark), "elsewhere");
  EXPECT_EQ(plain.Qry_Property(kPropFoldMark), "");
  EXPECT_EQ(keyless.Qry_Property(kPropFoldMark), "") << "folded once, without effect, and the scan ends";
  // Rows "1", "2" and "3" give 150 units, so the top goes from -250 to -100. Row "4" has data and
  // row "5" was already folded, so neither adds to it.
  EXPECT_EQ(Top(plain), -250 + 3 * 50) << "three rows above it folded";
  // The print fold sends the row notification directly and stores no height, unlike
  // Exec_CollapseRow.
  EXPECT_EQ(header.Qry_Property(kPropFoldedHeight), "") << "printing keeps no heights";
}

// The row operations of a zeruriz save, with the forms' arrangement and clipping recorded.
class ZerurizSaveTest : public DrawingFormRowsTest {
protected:
  ZerurizSaveTest()
  {
    FormRowServices services = GetFormRowServices();
    m_savedBuilder = InstallLayoutRowBuilder([](kShape&, std::vector<std::unique_ptr<kShape>>& rows) {
      for (const char* key : {"1", "2"}) {
        const std::int32_t top = key[0] == '1' ? 0 : -50;
        // The rows reach from -20 to 700, wider than the page's content on both sides, so an area
        // taken from the rows themselves would show in the recorded clip.
        auto row = std::make_unique<fiFormRow>(SRect(-20, top, 700, top - 50));
        row->SetProperty(kPropKey, key);
        rows.push_back(std::move(row));
      }
    });
    services.arrangeRows = [this](const SRect& over, kLayer&, const std::vector<kShape*>& rows) {
      calls.push_back("arrange " + std::to_string(rows.size()) + " over " + std::to_string(over.right));
    };
    services.clipToArea = [this](kShape& row, const SRect& area) {
      calls.push_back("clip " + row.Qry_Property(kPropKey) + " to " + std::to_string(area.left) + ".." +
                      std::to_string(area.right));
    };
    SetFormRowServices(services);
    // The value "1" makes the drawing a form, which the work before a save requires.
    Drawing().SetProperty(82, "1");
  }
  ~ZerurizSaveTest() override { InstallLayoutRowBuilder(m_savedBuilder); }
  void Broadcast(const std::string& key)
  {
    kBroadcastResources resources;
    Drawing().Ntfy_broadcast(key, {}, resources);
  }

  std::vector<std::string> calls;

private:
  LayoutRowBuilder m_savedBuilder;
};

TEST_F(ZerurizSaveTest, BeforeTheSaveTheRowItemsAreBuiltArrangedAssignedAndClipped)
{
  Row("9", 0);
  page.Add<kFormLayout>(page.Rows(), SRect(0, 0, 600, -100));
  // The item at -60 to -70 lies in the second built row, -50 to -100, and the line at -5 in the
  // first, 0 to -50. The keys expected below follow from these positions alone.
  fiText& item = page.Add<fiText>(page.Entry(), SRect(10, -60, 20, -70));
  FakeMember& line = page.Add<FakeMember>(page.Lines(), SRect(0, -5, 600, -6));

  Broadcast("ZERURIZ_PRESAV");
  std::vector<kShape*> rows;
  Drawing().Qry_FormRows(rows);
  ASSERT_EQ(rows.size(), 2u) << "the old row is gone, the layout's two are in";
  EXPECT_EQ(item.Qry_Property(kPropKey), "2");
  EXPECT_EQ(line.Qry_Property(kPropKey), "1") << "every layer assigns its objects";
  // One arrangement of both rows together, then one clip for each row. The arrangement must come
  // first, as the clip works on the arranged rows.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "arrange 2 over " + std::to_string(Drawing().Qry_Bounds().right));
  // Form Entry's and Form Lines' bounds together, taken before the new rows came.
  EXPECT_EQ(calls[1], "clip 1 to 0..600");

  // Another drawing type gets the same broadcast. The record is cleared first, since the calls of
  // the first save are still in it.
  Drawing().SetProperty(82, "3");
  calls.clear();
  Broadcast("ZERURIZ_PRESAV");
  EXPECT_TRUE(calls.empty()) << "only forms";
}

TEST_F(ZerurizSaveTest, AfterTheSaveTheRowItemsGoAndIdentifiersContinueFromTheLargestLeft)
{
  // The item is added before the rows, so its id is lower than theirs and becomes the largest one
  // left when they go.
  const fiText& item = page.Add<fiText>(page.Entry(), SRect(10, -60, 20, -70));
  Row("1", 0);
  Row("2", -50);
  Broadcast("ZERURIZ_POSTSAV");
  std::vector<kShape*> rows;
  Drawing().Qry_FormRows(rows);
  EXPECT_TRUE(rows.empty());
  // The last id falls back to the item's, so the ids the row items used are free for the next
  // shapes.
  EXPECT_EQ(page.Entry().Qry_Shapes().Qry_LastId(), item.Qry_Id());
}
}  // namespace
}  // namespace drawing_form_rows_test
