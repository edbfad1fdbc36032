// The grid rules the measurement grids share, through the station line's grid: where an editor
// opens for each key, move and click, what the end of an edit stores, the input filter and the
// editor's rectangle.

#include "measure/grids/CellInputFilter.h"
#include "measure/stations/StationPointsGrid.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace measure_grid_test {

using Row = std::vector<std::string>;
constexpr int kLast = StationPointsGrid::kDistanceColumn;

// The string table is filled in the constructor, which runs afresh for each test, so the five
// titles are in place before a test builds its grid.
class MeasureGridTest : public ::testing::Test {
protected:
  MeasureGridTest() { m_strings.Set(5588, "ID,Description,Station,Dir,Distance"); }
  // A grid of 40-pixel columns holding the rows.
  static StationPointsGrid GridOf(const std::vector<Row>& rows)
  {
    StationPointsGrid grid(false);
    // A column of 4 pixels or less cannot be entered, so each gets 40, which also keeps the hit
    // positions and rectangles easy to work out.
    for (int column = 0; column <= kLast; ++column)
      grid.SetColumnWidth(column, 40);
    for (const Row& row : rows)
      grid.AddRow(row);
    return grid;
  }

  FakeStringTable m_strings;
};

const Row kFull = {"1", "", "2+15", "Left (N)", "3"};
// Counts as an empty row although it carries a number and zeros: the tests below expect a move
// past it to stay on it.
const Row kEmpty = {"2", "", "0", "", "0"};

std::optional<GridCell> At(int row, int column)
{
  return GridCell{row, column};
}

// Each case builds its own grid, because a move can append a row. The row count is checked beside
// the cell, as a refused move can change it too: asking for row 3 of a one-row grid opens nothing
// yet leaves two rows.
TEST_F(MeasureGridTest, MovesFromCellToCell)
{
  struct Case {
    const char* name;
    std::vector<Row> rows;
    UINT message;
    GridCell from;
    std::optional<GridCell> expected;
    int rowsAfter;
  };
  const Case cases[] = {
      {"Tab to the next column", {kFull}, UWM_NEXT_CELL, {0, 1}, At(0, 2), 1},
      {"Tab past the last column appends a row", {kFull}, UWM_NEXT_CELL, {0, kLast}, At(1, 0), 2},
      {"Tab past an empty last row stays on it", {kFull, kEmpty}, UWM_NEXT_CELL, {1, kLast}, At(1, 0), 2},
      {"Tab from a middle row goes down", {kFull, kFull}, UWM_NEXT_CELL, {0, kLast}, At(1, 0), 2},
      {"Shift+Tab to the previous column", {kFull}, UWM_PREV_CELL, {0, 3}, At(0, 2), 1},
      {"Shift+Tab from the first column to the row above", {kFull, kFull}, UWM_PREV_CELL, {1, 0}, At(0, kLast), 2},
      {"Shift+Tab in row 0's first cell does nothing", {kFull}, UWM_PREV_CELL, {0, 0}, std::nullopt, 1},
      {"open a cell", {kFull, kFull}, UWM_EDIT_CELL, {1, 3}, At(1, 3), 2},
      {"open a column beyond the columns", {kFull}, UWM_EDIT_CELL, {0, kLast + 1}, std::nullopt, 1},
      {"open one past the end appends", {kFull}, UWM_EDIT_CELL, {1, 2}, At(1, 2), 2},
      {"open two past the end is refused", {kFull}, UWM_EDIT_CELL, {3, 2}, std::nullopt, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationPointsGrid grid = GridOf(c.rows);
    EXPECT_EQ(grid.Dispatch(c.message, c.from), c.expected);
    EXPECT_EQ(grid.Qry_RowCount(), c.rowsAfter);
  }
}

// Ten filled rows, 0 to 9, and a page of 4 give the expected cells: Page Up from 7 lands on 3,
// from 2 it would reach -2 and stops at 0; Page Down from 8 would reach 12 and stops at 9.
TEST_F(MeasureGridTest, KeysMoveByRowsAndPages)
{
  struct Case {
    const char* name;
    GridKey key;
    bool control;
    bool up;  // handled when the key comes up
    GridCell from;
    std::optional<GridCell> expected;
  };
  const Case cases[] = {
      {"Up", GridKey::kUp, false, false, {3, 2}, At(2, 2)},
      {"Up in row 0 does nothing", GridKey::kUp, false, false, {0, 2}, std::nullopt},
      {"Down", GridKey::kDown, false, false, {3, 1}, At(4, 1)},
      {"Ctrl+Home", GridKey::kHome, true, false, {5, 4}, At(0, 4)},
      {"Ctrl+End", GridKey::kEnd, true, false, {1, 3}, At(9, 3)},
      {"Home without Ctrl moves the caret", GridKey::kHome, false, false, {5, 4}, std::nullopt},
      {"Page Up", GridKey::kPageUp, false, true, {7, 1}, At(3, 1)},
      {"Page Up near the top stops at row 0", GridKey::kPageUp, false, true, {2, 1}, At(0, 1)},
      {"Page Down", GridKey::kPageDown, false, true, {2, 1}, At(6, 1)},
      {"Page Down near the end stops at the last row", GridKey::kPageDown, false, true, {8, 1}, At(9, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationPointsGrid grid = GridOf(std::vector<Row>(10, kFull));
    const auto opened = c.up ? grid.KeyUp(c.key, c.from, 4) : grid.KeyDown(c.key, c.control, c.from);
    EXPECT_EQ(opened, c.expected);
  }
}

// The first Down asks for row 1 of a one-row grid and appends it. The second asks for row 2, but
// the last row is now empty, so row 1 opens again. The number in column 0 must therefore not count
// as data.
TEST_F(MeasureGridTest, DownPastTheLastRowAppendsUnlessItIsEmpty)
{
  StationPointsGrid grid = GridOf({kFull});
  EXPECT_EQ(grid.KeyDown(GridKey::kDown, false, {0, 2}), At(1, 2));
  EXPECT_EQ(grid.Qry_RowCount(), 2);
  EXPECT_EQ(grid.Qry_Text(1, 0), "2") << "the new row is numbered";
  EXPECT_EQ(grid.KeyDown(GridKey::kDown, false, {1, 2}), At(1, 2)) << "the new row is empty";
  EXPECT_EQ(grid.Qry_RowCount(), 2);
}

// Pins the limit from both sides: 4 pixels is refused, 5 is entered. A click is refused as well
// because ClickCell ends in EditCell.
TEST_F(MeasureGridTest, NarrowColumnsAreNeverEntered)
{
  StationPointsGrid grid = GridOf({kFull});
  grid.SetColumnWidth(1, 4);
  EXPECT_EQ(grid.EditCell(0, 1), std::nullopt);
  EXPECT_EQ(grid.ClickCell(0, 1), std::nullopt);
  grid.SetColumnWidth(1, 5);
  EXPECT_EQ(grid.EditCell(0, 1), At(0, 1));
}

// The hit cell is read only when below is false. Two clicks below the rows both end on row 1 of
// two, one by reusing the empty row, the other by appending; only the starting rows tell them
// apart.
TEST_F(MeasureGridTest, ClicksOpenCellsOrTheRowBelow)
{
  struct Case {
    const char* name;
    std::vector<Row> rows;
    bool below;
    GridCell hit;
    std::optional<GridCell> expected;
    int rowsAfter;
  };
  const Case cases[] = {
      {"on a cell", {kFull, kFull}, false, {1, 2}, At(1, 2), 2},
      {"beyond the last editable column", {kFull}, false, {0, 7}, At(0, kLast), 1},
      {"below the rows, last row empty", {kFull, kEmpty}, true, {}, At(1, 0), 2},
      {"below the rows, last row holds data", {kFull}, true, {}, At(1, 0), 2},
      {"below the rows of an empty grid", {}, true, {}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationPointsGrid grid = GridOf(c.rows);
    EXPECT_EQ(c.below ? grid.ClickBelow() : grid.ClickCell(c.hit.row, c.hit.column), c.expected);
    EXPECT_EQ(grid.Qry_RowCount(), c.rowsAfter);
  }
}

// A missing text and an empty one differ: std::nullopt leaves the cell, an empty string replaces
// its text. Column 3 starts as "Left (N)", so finding it empty shows that the store took place.
TEST_F(MeasureGridTest, EndOfEditStoresACommittedTextOnly)
{
  StationPointsGrid grid = GridOf({kFull});
  grid.EndEdit({0, 1}, std::string("Tyre mark"));
  EXPECT_EQ(grid.Qry_Text(0, 1), "Tyre mark");
  grid.EndEdit({0, 1}, std::nullopt);
  EXPECT_EQ(grid.Qry_Text(0, 1), "Tyre mark") << "Esc keeps the old text";
  grid.EndEdit({0, 3}, std::string());
  EXPECT_EQ(grid.Qry_Text(0, 3), "") << "a list with nothing selected commits an empty text";
}

// EditCell is called for its effect on the texts, not its result: for a row that exists,
// Ntfy_Opening is its only step that can change one. Row 1 takes the direction of row 0, while row
// 2 keeps its own.
TEST_F(MeasureGridTest, DirOfTheRowAboveIsTakenOverOnlyBelowTheFirstRowIntoAnEmptyCell)
{
  StationPointsGrid grid = GridOf({kFull, kEmpty, {"3", "", "5", "Right (S)", "1"}});
  grid.EditCell(1, StationPointsGrid::kDirColumn);
  EXPECT_EQ(grid.Qry_Text(1, 3), "Left (N)");
  grid.EditCell(2, StationPointsGrid::kDirColumn);
  EXPECT_EQ(grid.Qry_Text(2, 3), "Right (S)") << "a chosen direction stays";
  StationPointsGrid first = GridOf({kEmpty});
  first.EditCell(0, StationPointsGrid::kDirColumn);
  EXPECT_EQ(first.Qry_Text(0, 3), "");
}

// The selection start decides about the minus sign, accepted at position 0 and refused at 1 or 2.
// A blank passes in the feet modes 2 and 4 but not in the metric modes 1 and 3.
TEST_F(MeasureGridTest, InputModesFilterTypedCharacters)
{
  struct Case {
    const char* name;
    BYTE mode;
    char32_t character;
    long selectionStart;
    bool accepted;
  };
  const Case cases[] = {
      {"text takes anything", 0, U'x', 3, true},
      {"metric distance digit", 1, U'7', 0, true},
      {"metric distance point", 1, U'.', 2, true},
      {"metric distance blank", 1, U' ', 2, false},
      {"metric distance letter", 1, U'm', 2, false},
      {"feet distance blank", 2, U' ', 2, true},
      {"feet distance plus", 2, U'+', 2, false},
      {"metric station plus", 3, U'+', 2, true},
      {"metric station minus at the start", 3, U'-', 0, true},
      {"metric station minus later", 3, U'-', 1, false},
      {"metric station blank", 3, U' ', 1, false},
      {"feet station blank", 4, U' ', 1, true},
      {"feet station minus later", 4, U'-', 2, false},
      {"backspace in every mode", 1, 8, 3, true},
      {"backspace in station mode", 4, 8, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CellAcceptsChar(c.mode, c.character, c.selectionStart), c.accepted);
  }
}

// Mode 2 turns all four keypad operators into a blank, mode 4 only multiply and divide.
TEST_F(MeasureGridTest, KeypadOperatorsTypeABlankInFeetCells)
{
  struct Case {
    BYTE mode;
    KeypadKey key;
    bool blank;
  };
  const Case cases[] = {
      {2, KeypadKey::kAdd, true},      {2, KeypadKey::kSubtract, true}, {2, KeypadKey::kMultiply, true},
      {2, KeypadKey::kDivide, true},   {4, KeypadKey::kAdd, false},     {4, KeypadKey::kSubtract, false},
      {4, KeypadKey::kMultiply, true}, {4, KeypadKey::kDivide, true},   {1, KeypadKey::kMultiply, false},
      {3, KeypadKey::kDivide, false},  {0, KeypadKey::kAdd, false},
  };
  // The mode is a byte type, which a stream prints as a character, hence the cast to int.
  for (const Case& c : cases)
    EXPECT_EQ(KeypadTypesBlank(c.mode, c.key), c.blank) << int(c.mode) << " " << int(c.key);
}

// The row starts at -10 and is 16 high. Column 2 opens at -10 + 80 + 4 = 74. Column 4 opens at 154
// and would end at 191, but the client area cuts it at 160. The list in column 3 adds one row for
// its second choice: 36 + 16 = 52.
TEST_F(MeasureGridTest, EditorRectangleSitsInTheCellAndListsGrowByTheirChoices)
{
  StationPointsGrid grid = GridOf({kFull});
  grid.SetChoices({"Left (N)", "Right (S)"});
  const GridRect row{-10, 20, 190, 36};
  EXPECT_EQ(grid.Qry_EditorRect({0, 2}, row, 500), (GridRect{74, 20, 111, 36})) << "edit box";
  EXPECT_EQ(grid.Qry_EditorRect({0, 4}, row, 160), (GridRect{154, 20, 160, 36})) << "kept in the client area";
  EXPECT_EQ(grid.Qry_EditorRect({0, 3}, row, 500), (GridRect{114, 20, 151, 52})) << "list of two choices";
}

TEST_F(MeasureGridTest, ColumnHitsIncludeBothEdges)
{
  StationPointsGrid grid = GridOf({kFull});
  EXPECT_EQ(grid.Qry_ColumnAt(5, 5), 0);
  EXPECT_EQ(grid.Qry_ColumnAt(45, 5), 0) << "the shared edge belongs to the left column";
  EXPECT_EQ(grid.Qry_ColumnAt(46, 5), 1);
  EXPECT_EQ(grid.Qry_ColumnAt(205, 5), 4);
  EXPECT_EQ(grid.Qry_ColumnAt(206, 5), -1);
  EXPECT_EQ(grid.Qry_ColumnAt(4, 5), -1);
}

}  // namespace measure_grid_test
