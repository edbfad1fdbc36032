/*
 * Checks how FillTable writes the collector's cell records into a slide's table, colours a search
 * text and highlights rows. Each case starts from a fresh FilledSlide whose "Grid" has the header
 * Name, Kind, Note and two empty rows, adds tags, cells or highlights, and only then calls
 * FillTable. Texts are read from the live table through Rows, colours from a saved copy. The cases
 * also fix the order of work: tags are read before cells are written, and highlights come after
 * the colour pass.
 */
#include "generators/slides/FillTable.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/tests/ErrorOf.h"
#include "generators/slides/tests/FilledSlide.h"
#include "office/presentation/Table.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators {
namespace {

// The table's texts row by row, cells joined by "|".
std::vector<std::string> Rows(Table& table)
{
  // Rows and columns count from 1. An empty row of three columns gives "||", so a missing column
  // shows up as well as a wrong text.
  std::vector<std::string> rows;
  for (int row = 1; row <= table.RowCount(); ++row) {
    std::string text;
    for (int column = 1; column <= table.ColumnCount(); ++column)
      text += (column > 1 ? "|" : "") + table.CellText(row, column);
    rows.push_back(text);
  }
  return rows;
}

// Record row 1 is table row 2 below a header. With the tag HasHeader set to FALSE it is table row
// 1, where "x" replaces "Kind".
TEST(FillTable, DataRowsGoBelowTheHeaderUnlessTheTableHasNone)
{
  for (const bool header : {true, false}) {
    SCOPED_TRACE(header ? "header" : "no header");
    FilledSlide fill;
    Shape& grid = fill.ShapeNamed("Grid");
    if (!header)
      grid.Tags().Add("HasHeader", "FALSE");
    fill.AddCell("2", "Grid", "1", "2", "x");
    EXPECT_TRUE(FillTable(fill.log, fill.collector, grid, 2, "Grid"));
    EXPECT_EQ(Rows(grid.Table()), header ? (std::vector<std::string>{"Name|Kind|Note", "|x|", "||"})
                                         : (std::vector<std::string>{"Name|x|Note", "||", "||"}));
  }
}

// Record row 5 plus the header is table row 6, so the table grows from 3 rows to 6.
TEST(FillTable, TheTableGrowsToTheRecordsRow)
{
  FilledSlide fill;
  Shape& grid = fill.ShapeNamed("Grid");
  fill.AddCell("2", "Grid", "5", "1", "fifth");
  EXPECT_TRUE(FillTable(fill.log, fill.collector, grid, 2, "Grid"));
  EXPECT_EQ(grid.Table().RowCount(), 6);
  EXPECT_EQ(grid.Table().CellText(6, 1), "fifth");
}

// The result is true when at least one record ended up in a cell. Each record needs all five
// strings, since the loop reads indexes 0 to 4 without checking the size.
struct AddressCase {
  const char* name;
  std::vector<std::vector<std::string>> records;  // slide id, table, row, column, value
  bool result;
  std::vector<std::string> rows;
};

// Column 0 is taken as column 1, and column 4 of a three-column table is skipped without stopping
// the records after it. Slide id and table name must both match, the name in any case.
TEST(FillTable, RecordsAreAddressedBySlideTableRowAndColumn)
{
  const AddressCase cases[] = {
      {"column 0 is the first column", {{"2", "Grid", "1", "0", "a"}}, true, {"Name|Kind|Note", "a||", "||"}},
      {"a column beyond the last alone", {{"2", "Grid", "1", "4", "a"}}, false, {"Name|Kind|Note", "||", "||"}},
      {"a column beyond the last is left out",
       {{"2", "Grid", "1", "4", "a"}, {"2", "Grid", "2", "3", "b"}},
       true,
       {"Name|Kind|Note", "||", "||b"}},
      {"another slide id", {{"3", "Grid", "1", "1", "a"}}, false, {"Name|Kind|Note", "||", "||"}},
      {"another table", {{"2", "Other", "1", "1", "a"}}, false, {"Name|Kind|Note", "||", "||"}},
      {"the name in another case", {{"2", "GRID", "1", "1", "a"}}, true, {"Name|Kind|Note", "a||", "||"}},
      {"a later record overwrites",
       {{"2", "Grid", "2", "1", "a"}, {"2", "Grid", "2", "1", "b"}},
       true,
       {"Name|Kind|Note", "||", "b||"}},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.name);
    FilledSlide fill;
    for (const auto& record : c.records)
      fill.AddCell(record[0], record[1], record[2], record[3], record[4]);
    Shape& grid = fill.ShapeNamed("Grid");
    EXPECT_EQ(FillTable(fill.log, fill.collector, grid, 2, "Grid"), c.result);
    EXPECT_EQ(Rows(grid.Table()), c.rows);
    // FillTable leaves the shape's name alone, whether or not it wrote anything.
    EXPECT_EQ(grid.Name(), "Grid");
  }
}

// For "11.0" the mark becomes a carriage return inside the cell, and for "16.0" it stays as plain
// text. Neither adds a row to the table.
TEST(FillTable, LineBreakMarksBreakOnlyForVersionEleven)
{
  for (const std::string version : {"11.0", "16.0"}) {
    SCOPED_TRACE(version);
    FilledSlide fill;
    fill.collector.SetVersion(version);
    fill.AddCell("2", "Grid", "1", "1", "a<br />b");
    Shape& grid = fill.ShapeNamed("Grid");
    EXPECT_TRUE(FillTable(fill.log, fill.collector, grid, 2, "Grid"));
    EXPECT_EQ(grid.Table().CellText(2, 1), version == "11.0" ? "a\rb" : "a<br />b");
    EXPECT_EQ(grid.Table().RowCount(), 3);
  }
}

TEST(FillTable, TheSearchTextIsColouredAndStartsALineInItsColumn)
{
  FilledSlide fill;
  Shape& grid = fill.ShapeNamed("Grid");
  grid.Tags().Add("TextColor", "255,0,0");
  // The tag holds the search text and the column it applies to, so the "word" in column 1 stays
  // untouched.
  grid.Tags().Add("Text", "word, 2");
  fill.AddCell("2", "Grid", "1", "2", "one Word here");
  fill.AddCell("2", "Grid", "2", "2", "a WORD and word");
  fill.AddCell("2", "Grid", "3", "2", "sword");
  fill.AddCell("2", "Grid", "3", "1", "word in column 1");
  EXPECT_TRUE(FillTable(fill.log, fill.collector, grid, 2, "Grid"));
  Table& table = grid.Table();
  // Only the first match in a cell is changed. It gets a line break in front and the tag's
  // spelling, so "a WORD and word" becomes "a \rword and word". Parts of words count too: "sword"
  // is split into "s" and "word".
  EXPECT_EQ(Rows(table), (std::vector<std::string>{"Name|Kind|Note", "|one \rword here|", "|a \rword and word|",
                                                   "word in column 1|s\rword|"}));
  // The header's "Kind" holds no "word": its two steps are logged and it stays as it was.
  const std::vector<std::string> records = fill.LogTexts();
  ASSERT_EQ(records.size(), 2u);
  for (const std::string& record : records)
    EXPECT_EQ(record.rfind("FormItemInfoCls::FillTable - ", 0), 0u) << record;
  EXPECT_EQ(grid.Name(), "Grid");
  office::Table saved = fill.SavedShape("Grid").GetTable();
  for (int row = 2; row <= 4; ++row) {
    const office::TextRange text = saved.GetCell(row, 2).Shape().GetTextFrame().GetTextRange();
    EXPECT_EQ(text.Find("word")->GetFont().Color().RGB(), 0x0000FFu) << "red in the low byte, row " << row;
  }
}

TEST(FillTable, HighlightsMakeTheRowsFillsVisibleAndColourThem)
{
  FilledSlide fill;
  Shape& grid = fill.ShapeNamed("Grid");
  fill.AddCell("2", "Grid", "1", "1", "a");
  Table& table = grid.Table();
  // The fills of both data rows are hidden first, so a visible fill afterwards can only come from
  // the highlights.
  for (int column = 1; column <= 3; ++column)
    for (int row = 2; row <= 3; ++row)
      table.CellFillVisible(row, column, false);
  // An empty colour makes the fill of table row 2 visible without setting a colour. The lower-case
  // name still matches "Grid".
  fill.AddHighlight("grid", "1", "");
  fill.AddHighlight("Grid", "2", "#00FF00");
  EXPECT_TRUE(FillTable(fill.log, fill.collector, grid, 2, "Grid"));
  EXPECT_TRUE(fill.LogTexts().empty());
  office::Table saved = fill.SavedShape("Grid").GetTable();
  for (int column = 1; column <= 3; ++column) {
    EXPECT_TRUE(saved.GetCell(2, column).Shape().Fill().Visible());
    EXPECT_EQ(saved.GetCell(2, column).Shape().Fill().ForeColor(), 0u) << "no colour of its own";
    EXPECT_TRUE(saved.GetCell(3, column).Shape().Fill().Visible());
    EXPECT_EQ(saved.GetCell(3, column).Shape().Fill().ForeColor(), 0x00FF00u);
  }
}

// Highlights are applied even when no cell record matches. The result is false all the same,
// because it reports written cells only.
TEST(FillTable, HighlightsReachEveryTableOfTheName)
{
  FilledSlide fill;
  fill.AddHighlight("Grid", "1", "#0000FF");
  Shape& grid = fill.ShapeNamed("Grid");
  EXPECT_FALSE(FillTable(fill.log, fill.collector, grid, 2, "Grid"));
  EXPECT_FALSE(FillTable(fill.log, fill.collector, grid, 7, "Grid")) << "the slide id is not compared";
  office::Table saved = fill.SavedShape("Grid").GetTable();
  // The highlight's "#0000FF" is written red first, while the stored number has red in its low
  // byte, so blue reads back as 0xFF0000.
  EXPECT_EQ(saved.GetCell(2, 1).Shape().Fill().ForeColor(), 0xFF0000u);
}

// An empty textColour leaves both tags unset, and an empty badRecord means that only the good
// record is added.
struct FailureCase {
  const char* name;
  std::string textColour, text;
  std::vector<std::string> badRecord;  // a second record after a good one
  int error;
};

// The first two cases lack a part after splitting at the comma: the column in "word", the third
// number in "255,0". Column -3 is an error, unlike column 0, which counts as the first.
TEST(FillTable, FailuresBeforeTheColourPassReachTheCallerAndKeepWrittenCells)
{
  const FailureCase cases[] = {
      {"a search text without its column", "255,0,0", "word", {}, kSubscriptOutOfRange},
      {"a colour of two parts", "255,0", "word, 2", {}, kSubscriptOutOfRange},
      {"a row that is no number", "", "", {"2", "Grid", "x", "1", "b"}, kTypeMismatch},
      {"a column left of the first", "", "", {"2", "Grid", "1", "-3", "b"}, kAutomationFailure},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    FilledSlide fill;
    Shape& grid = fill.ShapeNamed("Grid");
    if (!c.textColour.empty()) {
      grid.Tags().Add("TextColor", c.textColour);
      grid.Tags().Add("Text", c.text);
    }
    fill.AddCell("2", "Grid", "1", "1", "a");
    if (!c.badRecord.empty())
      fill.AddCell(c.badRecord[0], c.badRecord[1], c.badRecord[2], c.badRecord[3], c.badRecord[4]);
    EXPECT_EQ(ErrorOf([&] { FillTable(fill.log, fill.collector, grid, 2, "Grid"); }), c.error);
    // A bad tag is found before any cell is written, so the cell is still empty. A bad record
    // comes after the good one, whose "a" stays in the table.
    EXPECT_EQ(grid.Table().CellText(2, 1), c.textColour.empty() ? "a" : "");
    EXPECT_TRUE(fill.LogTexts().empty());
  }
}

// Highlight row 9 means table row 10, and the table has only 3. Without a colour pass the error
// reaches the caller. After one it is logged instead, and the result is still true for the written
// cell.
TEST(FillTable, AHighlightOutsideTheTableIsLoggedOnlyOnceTheColourPassRan)
{
  for (const bool colourPass : {false, true}) {
    SCOPED_TRACE(colourPass ? "with a colour pass" : "without");
    FilledSlide fill;
    Shape& grid = fill.ShapeNamed("Grid");
    if (colourPass) {
      grid.Tags().Add("TextColor", "255,0,0");
      grid.Tags().Add("Text", "Name, 1");
    }
    fill.AddCell("2", "Grid", "1", "1", "Name");
    fill.AddHighlight("Grid", "9", "#00FF00");
    if (colourPass) {
      EXPECT_TRUE(FillTable(fill.log, fill.collector, grid, 2, "Grid"));
      EXPECT_FALSE(fill.LogTexts().empty());
    } else {
      // Only the fact that an error comes out matters here, so every code other than 0 is
      // accepted.
      EXPECT_NE(ErrorOf([&] { FillTable(fill.log, fill.collector, grid, 2, "Grid"); }), 0);
    }
  }
}

}  // namespace
}  // namespace generators
