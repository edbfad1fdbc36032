/*
 * Checks kEditTable, an ordered list of entries with code, text and modifier, and
 * ReadEditTableLines, which builds such tables from text lines. Roads supplies a table with
 * repeated and differently cased values, and Entries turns a table into plain values so that whole
 * contents can be compared at once. The reader is tested by a list of cases that all run through
 * one parameterised test.
 */
#include "core/tables/kEditTable.h"

#include "core/base/kResult.h"
#include "core/tables/EditTableText.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// The defaulted comparison covers all three members and is what lets vectors and maps of entries
// be compared directly.
struct Entry {
  std::string code, text, modifier;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> Entries(const kEditTable& table)
{
  std::vector<Entry> entries;
  // Reading the three columns by the same index means that a column out of step with the others
  // shows up as a wrong entry.
  for (int i = 0; i < table.GetCount(); ++i)
    entries.push_back({table.GetCode(i), table.GetText(i), table.GetModifier(i)});
  return entries;
}

// P stands at 0 and 3 with different texts, p at 2 differs only in case, and "Urban" differs from
// "urban". The tests for lookup, removal and sub-tables rely on these positions.
kEditTable Roads()
{
  kEditTable table("Road");
  table.AddEntry("P", "Paved", "urban");
  table.AddEntry("G", "Gravel", "rural");
  table.AddEntry("p", "paved lower", "Urban");
  table.AddEntry("P", "Paved again", "rural");
  return table;
}

TEST(kEditTable, CodesAreFoundExactlyAndFirstWins)
{
  kEditTable table = Roads();
  EXPECT_EQ(table.FindCode("P"), 0);
  EXPECT_EQ(table.FindCode("p"), 2);
  EXPECT_EQ(table.FindCode("X"), -1);
  EXPECT_EQ(table.Qry_TextForCode("P"), "Paved");
  EXPECT_EQ(table.Qry_ModifierForCode("G"), "rural");
  // An unknown code gives an empty text, the same as an entry whose text is empty; only FindCode
  // with its -1 tells the two apart.
  EXPECT_EQ(table.Qry_TextForCode("X"), "");
  EXPECT_EQ(table.Qry_ModifierForCode("X"), "");

  std::string code = "c", text = "t";
  EXPECT_TRUE(table.GetEntry(1, code, text));
  EXPECT_EQ(code, "G");
  EXPECT_EQ(text, "Gravel");
  // Index 4 is one past the last entry. The call returns false and leaves the output alone, so
  // code still holds G from the call before.
  EXPECT_FALSE(table.GetEntry(4, code, text));
  EXPECT_EQ(code, "G");
}

TEST(kEditTable, IndexOutsideTheTableThrows)
{
  kEditTable table = Roads();
  for (int index : {-1, 4, 100}) {
    EXPECT_THROW(table.GetCode(index), std::invalid_argument) << index;
    EXPECT_THROW(table.GetText(index), std::invalid_argument) << index;
  }
}

TEST(kEditTable, CopyAppendClear)
{
  kEditTable copy("Other");
  copy.AddEntry("x", "y");
  // The copy takes over the name and replaces the entry x added above instead of appending to it.
  copy.CopyFrom(Roads());
  EXPECT_EQ(copy.GetName(), "Road");
  EXPECT_EQ(Entries(copy), Entries(Roads()));

  copy.CopyFrom(kEditTable("Empty"));
  EXPECT_EQ(copy.GetName(), "Empty");
  EXPECT_TRUE(copy.IsEmpty());

  kEditTable target("T");
  // The result is the index in the target, not in the source: entry 1 of Roads lands at 0. A
  // source index out of range gives -1 and adds nothing, so the next append lands at 1.
  EXPECT_EQ(target.AppendEntryFrom(Roads(), 1), 0);
  EXPECT_EQ(target.AppendEntryFrom(Roads(), 4), -1);
  EXPECT_EQ(target.AppendEntryFrom(Roads(), 3), 1);
  EXPECT_EQ(Entries(target), (std::vector<Entry>{{"G", "Gravel", "rural"}, {"P", "Paved again", "rural"}}));
  target.Clear();
  EXPECT_EQ(target.GetCount(), 0);
  EXPECT_EQ(target.GetName(), "T");
}

TEST(kEditTable, RemovingACodeTakesTheFirstEntryOfItFromEveryColumn)
{
  kEditTable table = Roads();
  EXPECT_TRUE(table.RemoveCode("P"));
  EXPECT_EQ(
      Entries(table),
      (std::vector<Entry>{{"G", "Gravel", "rural"}, {"p", "paved lower", "Urban"}, {"P", "Paved again", "rural"}}));
  EXPECT_FALSE(table.RemoveCode("g")) << "codes compare with their case";
  // The second P has moved from index 3 to 2 by now. Removing it leaves G and p, so a third
  // attempt finds nothing.
  EXPECT_TRUE(table.RemoveCode("P"));
  EXPECT_FALSE(table.RemoveCode("P"));
  EXPECT_EQ(table.GetCount(), 2);
}

TEST(kEditTable, SubTableByExactModifier)
{
  // The Roads() temporary is gone after this statement, so the extracted table has to hold its own
  // entries.
  auto rural = Roads().ExtractSubTable("rural");
  ASSERT_NE(rural, nullptr);
  EXPECT_EQ(rural->GetName(), "Road##rural");
  EXPECT_EQ(Entries(*rural), (std::vector<Entry>{{"G", "Gravel", "rural"}, {"P", "Paved again", "rural"}}));
  auto urban = Roads().ExtractSubTable("urban");
  ASSERT_NE(urban, nullptr);
  // The entry with "Urban" is left out because modifiers compare with their case.
  EXPECT_EQ(urban->GetCount(), 1);
  EXPECT_EQ(Roads().ExtractSubTable("URBAN##"), nullptr);
  // With no matching entry the result is null, not an empty table, so callers have to test the
  // pointer.
  EXPECT_EQ(Roads().ExtractSubTable(""), nullptr);
}

TEST(kEditTable, LoadFromXml)
{
  FakeStringTable strings;
  strings.Set(7029, "An error occurred loading a dynamic business rules edit table from XML.");
  kEditTable table("+Colours");
  // This entry must vanish: a load replaces the content. In the XML below, X is ignored and an
  // ITEM without CODE becomes an entry with an empty code.
  table.AddEntry("old", "old", "old");
  kResult loaded =
      table.LoadFromXml("<T><ITEM CODE=\"R\">Red &amp; bright</ITEM><X CODE=\"no\"/><ITEM>none</ITEM></T>");
  EXPECT_TRUE(loaded.m_ok);
  EXPECT_EQ(Entries(table), (std::vector<Entry>{{"R", "Red & bright", ""}, {"", "none", ""}}));

  // A failed load also empties the table, so the entries of the earlier successful load are lost.
  kResult bad = table.LoadFromXml("<T><ITEM CODE=\"R\">");
  EXPECT_FALSE(bad.m_ok);
  EXPECT_EQ(bad.m_msgNumber, 7029u);
  EXPECT_NE(bad.m_msgText.find("loading a dynamic business rules edit table"), std::string::npos);
  EXPECT_TRUE(table.IsEmpty());
}

struct TextCase {
  const char* name;
  std::vector<std::string> lines;
  EditTableComments comments;
  std::map<std::string, std::vector<Entry>> tables;
};

class EditTableTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EditTableTextTest, ReadsTablesAndEntries)
{
  EditTableMap tables;
  ReadEditTableLines(GetParam().lines, GetParam().comments, tables);
  // Being a map, this checks which tables exist and the order of entries in each, but not the
  // order in which the tables were read.
  std::map<std::string, std::vector<Entry>> read;
  for (const auto& [name, table] : tables) {
    EXPECT_EQ(table->GetName(), name);
    read[name] = Entries(*table);
  }
  EXPECT_EQ(read, GetParam().tables);
}

// A name ends at the first closing bracket and is trimmed, so "[  Road Type ] ]" gives "Road
// Type". A line splits at tabs into code, text and modifier, and a fourth field is dropped;
// without a tab the whole line is text. After "[ ]" lines are discarded until the next named
// header, hence "lost" appears nowhere. With Semicolon, only a line whose first character after
// blanks is a semicolon is a comment, so "a;b" stays data.
const TextCase kTextCases[] = {
    {"NameTrimmed", {"[  Road Type ] ]", "1\tPaved"}, EditTableComments::None, {{"Road Type", {{"1", "Paved", ""}}}}},
    {"FieldsSplitAtTabs",
     {"[T]", "1\tOne\tA", "2\tTwo", "3\tThree\tC\tExtra", "\tNo code\tM", "  4\tBlanks trimmed  "},
     EditTableComments::None,
     {{"T",
       {{"1", "One", "A"}, {"2", "Two", ""}, {"3", "Three", "C"}, {"", "No code", "M"}, {"4", "Blanks trimmed", ""}}}}},
    {"LineWithoutTabIsText", {"[T]", "Just text"}, EditTableComments::None, {{"T", {{"", "Just text", ""}}}}},
    {"EmptyNameStartsNothing",
     {"[T]", "a", "[ ]", "lost", "[U]", "b"},
     EditTableComments::None,
     {{"T", {{"", "a", ""}}}, {"U", {{"", "b", ""}}}}},
    {"RepeatedNameContinues",
     {"[T]", "a", "[U]", "b", "[T]", "c"},
     EditTableComments::None,
     {{"T", {{"", "a", ""}, {"", "c", ""}}}, {"U", {{"", "b", ""}}}}},
    {"EmptyAndEarlyLinesIgnored",
     {"before", "", "[T]", "", "   ", "a\r"},
     EditTableComments::None,
     {{"T", {{"", "a", ""}}}}},
    {"SemicolonIsDataInTheSystemFile", {"[T]", "; note"}, EditTableComments::None, {{"T", {{"", "; note", ""}}}}},
    {"SemicolonIsCommentInZerurizText",
     {"[T]", "  ; note", "a;b"},
     EditTableComments::Semicolon,
     {{"T", {{"", "a;b", ""}}}}},
};

// GoogleTest builds the test names from these, so each case name has to be unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, EditTableTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
