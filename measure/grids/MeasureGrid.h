#pragma once
// The rules of a measurement grid whose cells are typed into directly, apart from any window: its
// rows of texts, its columns with the editor and input mode each gets, the choices of its list
// columns, which cell an editor opens on for a key, a click or a move from cell to cell, and what
// the end of an edit stores. A grid window shows one and asks it; each measurement grid derives its
// empty-row test, its new rows and its help texts.

#include "afx/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

// The editor a column gets: an edit box, a list box or a drop-down list.
enum class CellEditorKind { kEdit, kList, kCombo };

// The private messages between an editor and its grid, by their fixed numbers.
enum GridCellMessage : UINT {
  UWM_START_EDIT = 1828,
  UWM_EDIT_CELL = 1829,
  UWM_NEXT_CELL = 1830,
  UWM_PREV_CELL = 1831,
};

// The control number every cell editor gets.
constexpr int kCellEditorId = 1001;

struct GridCell {
  int row = 0;
  int column = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

struct MeasureGridColumn {
  std::string title;
  CellEditorKind editor = CellEditorKind::kEdit;
  BYTE inputMode = 0;
  // In pixels, as the window lays the column out; 4 or narrower hides it from editing.
  int width = 0;
};

// The editor an open cell gets: its kind and input mode, a text limit (0 for none), whether a list
// drops down at once and whether it starts empty instead of with the cell's text.
struct CellEditorSpec {
  CellEditorKind editor = CellEditorKind::kEdit;
  BYTE inputMode = 0;
  int textLimit = 0;
  bool dropAtOnce = false;
  bool blankText = false;
};

// The keys an editor hands to its grid.
enum class GridKey { kUp, kDown, kHome, kEnd, kPageUp, kPageDown, kOther };

// A rectangle of the grid's client area in pixels.
struct GridRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const GridRect&, const GridRect&) = default;
};

class MeasureGrid {
public:
  // A column this wide or narrower is never entered.
  static constexpr int kHiddenColumnWidth = 4;

  MeasureGrid(int firstEditable, int lastEditable);
  virtual ~MeasureGrid();

  // --- Contents ---
  void SetColumns(std::vector<MeasureGridColumn> columns);
  const std::vector<MeasureGridColumn>& Qry_Columns() const { return m_columns; }
  void SetColumnWidth(int column, int width);
  void SetChoices(std::vector<std::string> choices) { m_choices = std::move(choices); }
  const std::vector<std::string>& Qry_Choices() const { return m_choices; }
  int Qry_FirstEditable() const { return m_firstEditable; }
  int Qry_LastEditable() const { return m_lastEditable; }
  int Qry_RowCount() const { return static_cast<int>(m_rows.size()); }
  // Empty for a cell outside the grid.
  const std::string& Qry_Text(int row, int column) const;
  // Ignored outside the grid.
  void SetText(int row, int column, const std::string& text);
  // Appends a row of texts, padded or cut to the column count.
  void AddRow(std::vector<std::string> texts);
  void DeleteAllRows();
  // Adds the grid's new row at the end, numbered as the next row.
  void AddNewRow() { AppendRow(Qry_RowCount()); }
  // Bumped on every change of rows or texts, so that a window can tell when to show them again.
  unsigned Qry_Revision() const { return m_revision; }

  // --- Where an editor opens ---
  // The cell an editor opens on for (row, column): one past the end of an empty last row works on
  // that row; a row past the end is appended once (a second row past it is refused); a column
  // outside the columns or too narrow is refused. The opened cell is prepared (Ntfy_Opening).
  std::optional<GridCell> EditCell(int row, int column);
  // Tab or Enter: the next column, past the last editable one the first of the next row.
  std::optional<GridCell> NextCell(const GridCell& from);
  // Shift+Tab or Shift+Enter: the previous column, before the first editable one the last of the
  // row above; nothing in the first cell of row 0.
  std::optional<GridCell> PrevCell(const GridCell& from);
  // A message of an editor with its cell: 1829 opens it, 1830 moves on, 1831 back.
  virtual std::optional<GridCell> Dispatch(UINT message, const GridCell& cell);
  // A key going down in an editor: Ctrl+End and Ctrl+Home to the last and first row, Up (not on
  // row 0) and Down to the row above and below, in the same column; others nothing.
  std::optional<GridCell> KeyDown(GridKey key, bool control, const GridCell& at);
  // A key coming up in an editor: Page Up and Page Down by the rows of a page, kept to the rows.
  std::optional<GridCell> KeyUp(GridKey key, const GridCell& at, int rowsPerPage);
  // A click on the cell (row, column) of the rows, the column kept to the last editable one.
  std::optional<GridCell> ClickCell(int row, int column);
  // A click below the rows of a grid that has rows: the empty last row's first column, else a new
  // row's first editable column.
  std::optional<GridCell> ClickBelow();

  // --- End of an edit ---
  // A committed text (present) is stored in the cell; no text (a cancelled edit) leaves it.
  virtual void EndEdit(const GridCell& cell, const std::optional<std::string>& text);

  // --- Layout of the window ---
  // The column whose span [left, left + width] (both ends in) holds x, walking from the row's left
  // edge; -1 when none.
  int Qry_ColumnAt(int x, int rowLeft) const;
  // The widths of the columns left of the column.
  int Qry_LeadWidth(int column) const;
  // The editor's rectangle over the cell: left 4 pixels in from the column's start, right 3 short
  // of its end but within the client area; a list box grows by a row for each further choice, a
  // drop-down list by a row more than its choices.
  GridRect Qry_EditorRect(const GridCell& cell, const GridRect& rowBounds, int clientRight) const;
  // The help text of the column's cells.
  virtual std::string Qry_HelpText(int column) const;
  // The help text of the cell just opened: its column's by default.
  virtual std::string Qry_CellHelp(const GridCell& cell) const;
  // The text the parent's note receives when the cell opens; none leaves the note as it is.
  virtual std::optional<std::string> Qry_NoteText(const GridCell& cell) const;
  // The editor of the cell just opened: its column's kind and input mode by default.
  virtual CellEditorSpec Qry_EditorSpec(const GridCell& cell) const;

protected:
  // Whether the row counts as empty, so that moving past it adds no second one.
  virtual bool IsEmptyRow(int row) const = 0;
  // Adds the new row numbered row + 1 at the end.
  virtual void AppendRow(int row) = 0;
  // Called when an editor is about to open on the cell.
  virtual void Ntfy_Opening(const GridCell& cell);

private:
  int m_firstEditable;
  int m_lastEditable;
  std::vector<MeasureGridColumn> m_columns;
  std::vector<std::string> m_choices;
  std::vector<std::vector<std::string>> m_rows;
  unsigned m_revision = 0;
};
