// What a combo's entry control offers of its table, how its drop list shows it and where the list
// floats.
#include "core/tables/kEditTable.h"
#include "forms/controls/ComboListRows.h"
#include "forms/controls/ComboTableRules.h"
#include "forms/entryrules/ControlPlacement.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace combo_rules_test {

// The order and the lower-case code "re" matter: RED stands before it, so a search without case
// for "re" finds row 0, while a comparison with case tells the two codes apart.
kEditTable Colours()
{
  kEditTable table("Colours");
  table.AddEntry("RED", "Red");
  table.AddEntry("ROSE", "Rose");
  table.AddEntry("GRN", "Green");
  table.AddEntry("re", "Reed");
  table.AddEntry("BLU", "Blue");
  return table;
}

std::vector<std::string> Codes(const kEditTable& table)
{
  std::vector<std::string> codes;
  for (int i = 0; i < table.GetCount(); ++i)
    codes.push_back(table.GetCode(i));
  return codes;
}

TEST(ComboTableRules, TheUniqueReferenceStarsTheLastRowIndex)
{
  // The reference is the name shared by all rows of a group, with a star for the row number. Just
  // the last bracket pair is replaced, so Unit[1]:Person[3] is compared with other persons of the
  // same unit. Without a value there is nothing to compare with, and the table stays unfiltered.
  const struct {
    const char* name;
    const char* item;
    bool dynamicRow;
    std::optional<std::string> reference;
  } cases[] = {
      {"a row instance", "Vehicle[2]:Colour", false, "Vehicle[*]:Colour"},
      {"the last pair of nested rows", "Unit[1]:Person[3]:Role", false, "Unit[1]:Person[*]:Role"},
      {"a dynamic-row item keeps its name", "Persons:Role", true, "Persons:Role"},
      {"no pair, no filter", "Colour", false, std::nullopt},
      {"an unclosed bracket, no filter", "Colour[2", false, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(combo_table::Qry_UniqueReference(c.item, c.dynamicRow), c.reference) << c.name;
}

TEST(ComboTableRules, CodesOtherRowsChoseLeaveTheTableButTheItemsOwnStays)
{
  kEditTable chosen("Rows");
  // The third argument is the code the row chose, and it is what counts for removal. RED goes, GRN
  // stays as the item's own, and PINK, which the table lacks, changes nothing.
  chosen.AddEntry("000007000011", "Red", "RED");
  chosen.AddEntry("000007000012", "Green", "GRN");
  chosen.AddEntry("000007000013", "Unknown", "PINK");
  kEditTable table = Colours();
  combo_table::RemoveChosenCodes(table, chosen, "GRN");
  EXPECT_EQ(Codes(table), (std::vector<std::string>{"ROSE", "GRN", "re", "BLU"}));
}

TEST(ComboTableRules, TheShortListKeepsTableOrderAndTakesTheItemsCode)
{
  // An empty result means there is no short list. The item's own code joins a list that was asked
  // for, even one whose codes are all unknown, but does not start one when the text is empty.
  const struct {
    const char* name;
    const char* text;
    const char* ownCode;
    std::vector<std::string> codes;
  } cases[] = {
      {"no short list text, no short list, even with a code", "", "RED", {}},
      {"table order, parts trimmed, empty parts dropped", " BLU ,, RED", "", {"RED", "BLU"}},
      {"codes compare with their case", "red,RE", "", {}},
      {"the item's own code joins", "BLU", "GRN", {"GRN", "BLU"}},
      {"all codes unknown", "PINK,TEAL", "", {}},
      {"all unknown but the item's code", "PINK", "ROSE", {"ROSE"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Codes(combo_table::Qry_ShortList(Colours(), c.text, c.ownCode)), c.codes) << c.name;
}

TEST(ComboTableRules, MatchingByCompletionMode)
{
  // `length` is how many characters are compared; without it the whole candidate must match, so
  // "RED" finds the text Red but "Gre" does not find Green. `matched` returns the table's spelling
  // of whichever column was hit: in mode 3 "re" gives the code RED, while "Gree" fits no code and
  // gives the text Green.
  const struct {
    const char* name;
    int completion;
    const char* text;
    std::optional<int> length;
    int index;
    const char* matched;
  } cases[] = {
      {"1: a code prefix, without case", 1, "ro", 2, 1, "ROSE"},
      {"1: the first code in table order", 1, "r", 1, 0, "RED"},
      {"1: texts are not codes", 1, "Gre", 3, -1, ""},
      {"2: a text prefix", 2, "gre", 3, 2, "Green"},
      {"2: the first text", 2, "re", 2, 0, "Red"},
      {"3: codes first", 3, "re", 2, 0, "RED"},
      {"3: a code without case", 3, "Blu", 3, 4, "BLU"},
      {"3: a text when no code matches", 3, "Gree", 4, 2, "Green"},
      {"whole: the whole candidate", 2, "RED", std::nullopt, 0, "Red"},
      {"whole: a prefix is no match", 2, "Gre", std::nullopt, -1, ""},
      {"a candidate shorter than the text", 1, "REDS", 4, -1, ""},
      {"0 matches nothing", 0, "R", 1, -1, ""},
      {"4 matches nothing", 4, "R", 1, -1, ""},
  };
  for (const auto& c : cases) {
    // Declared anew for each case, so no earlier match can show up in a case that finds nothing.
    std::string matched;
    EXPECT_EQ(combo_table::MatchEntry(Colours(), c.completion, c.text, c.length, matched), c.index) << c.name;
    EXPECT_EQ(matched, c.matched) << c.name;
  }
}

TEST(ComboListRows, ColumnsAndTheHintByListMode)
{
  kEditTable table("Sizes");
  table.AddEntry("S", "Small");
  table.AddEntry("M", "Medium");
  using Rows = std::vector<combo_list::Row>;
  // A suggestion needs room for its hint: modes 1 and 2 gain a second column, and mode 2 puts the
  // hint there. Modes 3 and 4 already use both columns, so the hint follows the text after two
  // blanks.
  const struct {
    const char* name;
    int mode;
    int suggested;
    bool twoColumns;
    Rows rows;
  } cases[] = {
      {"1 codes", 1, -1, false, {{"S", ""}, {"M", ""}}},
      {"1 with a suggestion: a second column, no hint", 1, 1, true, {{"S", ""}, {"M", ""}}},
      {"2 texts", 2, -1, false, {{"Small", ""}, {"Medium", ""}}},
      {"0 is 2", 0, -1, false, {{"Small", ""}, {"Medium", ""}}},
      {"2 the hint in column 1", 2, 0, true, {{"Small", "(F12)"}, {"Medium", ""}}},
      {"3 code and text", 3, -1, true, {{"S", "Small"}, {"M", "Medium"}}},
      {"3 the hint behind the text", 3, 1, true, {{"S", "Small"}, {"M", "Medium  (F12)"}}},
      {"4 text and code, hinted", 4, 0, true, {{"Small  (F12)", "S"}, {"Medium", "M"}}},
  };
  for (const auto& c : cases) {
    const combo_list::Rows rows = combo_list::Qry_Rows(table, c.mode, c.suggested, "(F12)");
    EXPECT_EQ(rows.twoColumns, c.twoColumns) << c.name;
    EXPECT_EQ(rows.rows, c.rows) << c.name;
  }
  EXPECT_TRUE(combo_list::Qry_Rows(kEditTable("Empty"), 2, -1, "(F12)").rows.empty());
}

TEST(ComboListRows, TheListIsItsColumnsAndABarWideAndHalfARowBelowItsLastRow)
{
  const combo_list::Measures measures{80, 30, 16, 60, 20};
  EXPECT_EQ(combo_list::Qry_ColumnWidth(80, 16), 96);
  const SIZE two = combo_list::Qry_ListSize(measures, true);
  // Each column is its text width plus 16, so 80 and 30 become 96 and 46, and the scroll bar adds
  // another 16. The height is the last row's bottom, 60, plus half of the 20 high row.
  EXPECT_EQ(two.cx, 96 + 46 + 16);
  EXPECT_EQ(two.cy, 70);
  const SIZE one = combo_list::Qry_ListSize(measures, false);
  EXPECT_EQ(one.cx, 96 + 16);
}

TEST(ControlPlacement, TheComboButtonIsASquareAtTheRightEnd)
{
  const control_placement::ComboParts parts = control_placement::Qry_ComboParts(RECT{10, 20, 110, 40});
  // The height of 20 gives the button's width, plus one pixel to the left, so that it overlaps the
  // edit, which ends at 90, by one pixel.
  EXPECT_EQ(parts.button, (RECT{110 - 20 - 1, 20, 110, 40}));
  EXPECT_EQ(parts.edit, (RECT{10, 20, 90, 40}));
}

TEST(ControlPlacement, TheDropListFloatsBelowTheEditInsideTheArea)
{
  // The edit at 100..200 x 50..70 on screen, a button 21 wide, a scroll bar 16 wide.
  const RECT edit{100, 50, 200, 70};
  const RECT area{0, 0, 800, 600};
  // The plain case: left is 100 + 16 / 2 = 108, top is 70 - 1 = 69, right is 200 + 21 - 1 = 220,
  // and the height is at least the edit's 20. A 750 wide list would end at 858, so it moves left
  // by 58 to end at 800. The edit that reaches 900 lies past the area itself, so its list is moved
  // back from 920 to 900 and not to 800. The bottom limit is 600 - 8 = 592, half a bar above the
  // area's end.
  const struct {
    const char* name;
    RECT edit;
    SIZE list;
    RECT area;
    RECT expected;
  } cases[] = {
      {"below, under the button, left moved by half the bar", edit, SIZE{0, 0}, area, RECT{108, 69, 220, 89}},
      {"as high as the list", edit, SIZE{50, 120}, area, RECT{108, 69, 220, 189}},
      {"at least as wide as the list", edit, SIZE{300, 120}, area, RECT{108, 69, 408, 189}},
      {"its bottom kept inside the area", edit, SIZE{0, 900}, area, RECT{108, 69, 220, 592}},
      {"moved left when past the area and the edit", edit, SIZE{750, 100}, area, RECT{50, 69, 800, 169}},
      {"an edit past the area's right: only past the edit counts", RECT{700, 50, 900, 70}, SIZE{0, 0}, area,
       RECT{688, 69, 900, 89}},
      {"never left of the area", RECT{-50, 50, 20, 70}, SIZE{0, 0}, RECT{0, 0, 800, 600}, RECT{0, 69, 40, 89}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(control_placement::DropListRect(c.edit, 21, 16, c.list, c.area), c.expected) << c.name;
}

}  // namespace combo_rules_test
