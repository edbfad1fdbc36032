/*
 * Checks how a property-bar document becomes the list of items for a selection, and how the
 * helpers around it form class keys, read numbers and map kinds to hide bits. The lookup, default,
 * row and action tests pass the shared fixture through a temporary file into PropBarDefinitions,
 * build with a selection made by One and compare ids, rows or fields. The row limit and the
 * malformed texts use strings of their own. No test reuses another's definitions; just the
 * temporary folder lasts from one to the next.
 */
#include "attributes/propbar/PropBarDefinitions.h"

#include "attributes/propbar/PropBarHide.h"
#include "attributes/propbar/PropBarNumber.h"
#include "attributes/propbar/tests/PropBarFixture.h"
#include "shapes-symbols/crater/kCrater.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace propbar_definitions_test {

// Reads the fixture from a file the test writes, as the panel gets it.
std::string FixtureText()
{
  // Static, so the folder outlives the call and serves later calls, which write the same file
  // again.
  static const TempFolder folder;
  const auto path = folder.Path() / "propbar.xml";
  {
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // ReadWholeFile opens the file. Binary mode keeps the line ends as the fixture has them.
    std::ofstream(path, std::ios::binary) << kPropBarFixture;
  }
  return ReadWholeFile(path);
}

PropBarSelection One(std::string key, std::string figureKind = {}, unsigned hideMask = 0)
{
  return {std::move(key), std::move(figureKind), hideMask};
}

std::vector<std::string> Ids(const std::vector<cDef>& items)
{
  std::vector<std::string> ids;
  for (const cDef& item : items)
    ids.push_back(item.id);
  return ids;
}

// Gives the first item of that kind, or null. The pointer goes into the caller's vector and holds
// only while that vector lives unchanged. A second item of the same kind has to be reached by
// index.
const cDef* Find(const std::vector<cDef>& items, const std::string& id)
{
  for (const cDef& item : items)
    if (item.id == id)
      return &item;
  return nullptr;
}

TEST(PropBarDefinitionsTest, TheShapesSelectedFormTheClassKey)
{
  kCrater crater(SRect(0, 100, 100, 0), 10.0);
  // Property 70 supplies the profile and property 4 the mask; "Prof" is expected back as "prof"
  // because the key is lowered as a whole.
  crater.SetProperty(70, "Prof");
  crater.SetProperty(4, "4");
  const kShape* one[] = {&crater};
  const PropBarSelection single = PropBarSelectionOf(one);
  EXPECT_EQ(single.classKey, "kcrater:prof");
  EXPECT_EQ(single.hideMask, 4u);

  kCrater other(SRect(0, 50, 50, 0), 5.0);
  const kShape* two[] = {&crater, &other};
  // The first crater still carries its profile and its mask of 4, so "multiple" and 0 show that
  // both are dropped.
  const PropBarSelection several = PropBarSelectionOf(two);
  EXPECT_EQ(several.classKey, "multiple");
  EXPECT_EQ(several.hideMask, 0u) << "the masks of several shapes are ignored";
  EXPECT_EQ(several.figureKind, "");

  EXPECT_EQ(PropBarSelectionOf({}).classKey, "");
}

TEST(PropBarDefinitionsTest, LookupsOfTheFixture)
{
  PropBarDefinitions definitions(FixtureText());
  ASSERT_TRUE(definitions.IsLoaded());
  // For kcrater the item before the label is left out and the second line_width is dropped, while
  // both text_static items stay. In hidden_fill, bit 0x4 leaves the fill item in the list and
  // removes the newline after it, so four items become three. An empty key gives nothing, without
  // the fallback to generic that an unknown key gets.
  struct Case {
    const char* name;
    PropBarSelection selection;
    std::vector<std::string> ids;
  } const cases[] = {
      {"a profile the document lacks falls back to generic", One("kcrater:prof"), {"line_pattern"}},
      {"several shapes use multiple", One("multiple"), {"line_width"}},
      {"the text filter keeps an item for a text shape",
       One("kcrater", "text"),
       {"line_width", "text_content", "text_static", "text_static", "fill_color_chooser", "newline", "flip_ringnext"}},
      {"the text filter skips it for an arc",
       One("kcrater", "arc_s"),
       {"line_width", "line_pattern", "text_static", "text_static", "fill_color_chooser", "newline", "flip_ringnext"}},
      {"the filter is case-sensitive",
       One("kcrater", "Text"),
       {"line_width", "line_pattern", "text_static", "text_static", "fill_color_chooser", "newline", "flip_ringnext"}},
      {"the hidden fill button drops the next line break",
       One("hidden_fill", "", 0x4),
       {"newline", "fill_color_chooser", "text_bold"}},
      {"without the bit every line break stays",
       One("hidden_fill"),
       {"newline", "fill_color_chooser", "newline", "text_bold"}},
      {"line breaks alone still build", One("breaks"), {"newline", "newline"}},
      {"an empty label is never found", One(""), {}},
      {"a bookmark label is never found", One("_mark_"), {"line_pattern"}},
      {"an unknown class falls back to generic", One("kcar"), {"line_pattern"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ids(definitions.Build(c.selection)), c.ids) << c.name;
}

TEST(PropBarDefinitionsTest, TheFoundClassIsTheOnlyOneBuilt)
{
  PropBarDefinitions definitions(FixtureText());
  std::vector<cDef> items;
  // BuildClass reports whether the named class itself was found and does not fall back, so this
  // key fails here although Build answers it with the generic items.
  EXPECT_FALSE(definitions.BuildClass("kcrater:prof", One("kcrater:prof"), items));
  EXPECT_TRUE(items.empty());
  EXPECT_FALSE(definitions.BuildClass("_mark_", One("_mark_"), items)) << "the bookmark overwrote the label";
  EXPECT_FALSE(definitions.BuildClass("", One(""), items));
}

TEST(PropBarDefinitionsTest, ItemsTakeDefaultsThenTheirOwnValues)
{
  PropBarDefinitions definitions(FixtureText());
  const std::vector<cDef> items = definitions.Build(One("kcrater", "text"));

  // The item that stays is the class's first line_width, which has no width of its own, so 40
  // comes from the controls section.
  const cDef* width = Find(items, "line_width");
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->width, 40) << "the default width, without its own";
  EXPECT_EQ(width->textp, "Width");
  EXPECT_EQ(width->tip, "Line width");
  EXPECT_EQ(width->ctlId, 0);

  const cDef* fill = Find(items, "fill_color_chooser");
  ASSERT_NE(fill, nullptr);
  // The item's own -40 replaces the 60 of its kind. Its flag "12px" reads as 12 and its maxlength
  // "abc" as 0, while the text "Fill" still comes from the kind.
  EXPECT_EQ(fill->width, -40) << "pixels";
  EXPECT_EQ(fill->texti, "Fill");
  EXPECT_EQ(fill->priority, 2);
  EXPECT_EQ(fill->flag, 12);
  EXPECT_EQ(fill->maxlength, 0);

  const std::vector<cDef> several = definitions.Build(One("multiple"));
  ASSERT_EQ(several.size(), 1u);
  EXPECT_EQ(several[0].width, 40) << "a width of 0 keeps the default";

  EXPECT_EQ(Find(items, "text_content")->prefix, 3);
  EXPECT_EQ(Find(items, "flip_ringnext")->textp, "Own") << "the first child of a name wins";
  EXPECT_EQ(items[2].textp, "First") << "its own text replaces the default";
  EXPECT_EQ(items[3].textp, "Label") << "the default of the kind";
  EXPECT_EQ(Find(items, "before_label"), nullptr);
}

TEST(PropBarDefinitionsTest, ALineBreakClosesItsRow)
{
  PropBarDefinitions definitions(FixtureText());
  const std::vector<cDef> items = definitions.Build(One("kcrater", "text"));
  std::vector<short> rows;
  for (const cDef& item : items)
    rows.push_back(item.row);
  // A newline belongs to the row it ends: the sixth item is the newline, still in row 0, and the
  // seventh is the first of row 1.
  EXPECT_EQ(rows, (std::vector<short>{0, 0, 0, 0, 0, 0, 1}));

  const std::vector<cDef> breaks = definitions.Build(One("breaks"));
  ASSERT_EQ(breaks.size(), 2u);
  EXPECT_EQ(breaks[0].row, 0);
  EXPECT_EQ(breaks[1].row, 1);
}

TEST(PropBarDefinitionsTest, RowsStopAtTheHighestSixteenBitRow)
{
  std::string text = "<p><class><label>generic</label>";
  // Newline number i, counted from 0, stands in row i up to 32767, the largest 16-bit signed
  // value. After 32770 of them line_width would stand in row 32770, but the count stays at 32767
  // instead of wrapping to a negative row.
  for (int i = 0; i < 32770; ++i)
    text += "<item><id>newline</id></item>";
  text += "<item><id>line_width</id></item></class></p>";
  PropBarDefinitions definitions(text);
  const std::vector<cDef> items = definitions.Build(One("generic"));
  ASSERT_EQ(items.size(), 32771u);
  EXPECT_EQ(items[32766].row, 32766);
  EXPECT_EQ(items.back().row, 32767);
}

TEST(PropBarDefinitionsTest, TheActionTextHasTheActionsWithIdAndDescription)
{
  PropBarDefinitions definitions(FixtureText());
  // dim2 has no description and the third action no id, so both are skipped; each remaining pair
  // ends with a semicolon, the last one too.
  EXPECT_EQ(definitions.ActionText(), "dim1=Length;dim3=Angle;");
}

TEST(PropBarDefinitionsTest, ATextNotWellFormedLeavesNoDefinitionsAndOneWarning)
{
  struct Case {
    const char* name;
    const char* text;
  } const cases[] = {{"cut off", "<propbar><class><label>generic</label><item><id>x</id>"}, {"empty", ""}};
  for (const Case& c : cases) {
    // A new capture for each case, opened before the definitions are constructed, so that the
    // count below covers this text alone.
    LogCapture log;
    PropBarDefinitions definitions(c.text);
    EXPECT_FALSE(definitions.IsLoaded()) << c.name;
    EXPECT_TRUE(definitions.Build(One("generic")).empty()) << c.name;
    EXPECT_EQ(definitions.ActionText(), "") << c.name;
    const std::string text = log.Text();
    const std::string record = "Property bar definition not read: ";
    const std::size_t at = text.find(record);
    ASSERT_NE(at, std::string::npos) << c.name;
    // Searching from one past the first hit cannot find that hit again, so npos means a single
    // record.
    EXPECT_EQ(text.find(record, at + 1), std::string::npos) << c.name << ": one record";
    EXPECT_NE(text.find_first_not_of(" \r\n", at + record.size()), text.find('\n', at)) << "with the parser's text";
  }
}

TEST(PropBarDefinitionsTest, NumbersReadAsAtoiIntoSixteenBits)
{
  // 70000 lies outside 16 bits and wraps to 70000 - 65536 = 4464; "12px" stops at the first
  // character that is no digit.
  struct Case {
    const char* text;
    short value;
  } const cases[] = {{"12px", 12}, {"abc", 0}, {"-5", -5}, {"70000", 4464}, {"", 0}, {" 7", 7}};
  for (const Case& c : cases)
    EXPECT_EQ(PropBarNumber(c.text), c.value) << c.text;
}

TEST(PropBarDefinitionsTest, HideBitsByKind)
{
  // The bits follow the exact spelling, so "Line_width" has none. Kinds may share a bit, as the
  // two ringnext kinds do with 0x40, and "dim_" alone already gives the bit of the dimension
  // kinds. A bit of 0 means that no mask hides the kind.
  struct Case {
    const char* kind;
    unsigned bit;
  } const cases[] = {
      {"line_width", 0x1},
      {"line_pattern", 0x2},
      {"fill_color_chooser", 0x4},
      {"flip_frontToBack", 0x10},
      {"flip_topToBottom", 0x20},
      {"flip_ringnext", 0x40},
      {"nonunit_ringnext", 0x40},
      {"text_content", 0x80},
      {"text_contentCombo", 0x80},
      {"text_height", 0x100},
      {"text_btnNextPos", 0x200},
      {"text_color", 0x400},
      {"text_bold", 0x800},
      {"text_italic", 0x1000},
      {"text_underline", 0x2000},
      {"text_cbDim", 0x4000},
      {"dim_text", 0x800000},
      {"dim_", 0x800000},
      {"newline", 0},
      {"Line_width", 0},
      {"text_static", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PropBarHideBit(c.kind), c.bit) << c.kind;
  EXPECT_TRUE(IsPropBarKindHidden("dim_length", 0x800000));
  // line_width has bit 0x1, which the mask 0x2 does not contain.
  EXPECT_FALSE(IsPropBarKindHidden("line_width", 0x2));
}

}  // namespace propbar_definitions_test
