#pragma once
// What the three cell editors of a measurement grid share: the grid and the cell they edit, the
// keys that move to another cell, and the end of the edit, which reports the text once and lets
// the editor window go.

#include "measure/grids/MeasureGrid.h"

#include <optional>
#include <string>

class kMeasureListCtrl;
class wxControlWithItems;
class wxKeyEvent;
class wxWindow;

class CellEditor {
public:
  CellEditor(kMeasureListCtrl& grid, const GridCell& cell) : m_grid(grid), m_cell(cell) {}
  virtual ~CellEditor() = default;

  // Ends the edit with what the editor commits (its text, or none when cancelled); once only.
  virtual void Commit() = 0;
  bool Qry_Finished() const { return m_finished; }
  // The grid is going: the edit ends without a report.
  void Detach() { m_finished = true; }
  const GridCell& Qry_Cell() const { return m_cell; }

protected:
  // Reports the text to the grid, then hides the window and lets it be destroyed.
  void Finish(wxWindow& editor, const std::optional<std::string>& text);
  // The focus went from the editor: the edit ends unless it comes back.
  void FocusLeft(wxWindow& editor);
  // Tab and Enter: the next cell, or the previous one with Shift; true when the key was one.
  bool MoveOnKey(const wxKeyEvent& event);
  // A key going down (Up, Down, Ctrl+Home, Ctrl+End) or coming up (Page Up, Page Down) that moves
  // the editor to another row; true when the key was one of them.
  bool RowKeyToGrid(const wxKeyEvent& event, bool down);
  kMeasureListCtrl& Grid() { return m_grid; }
  // The list and drop-down editors: the cell's text selected by a search from the start of the
  // choices when not empty; the selected choice's text, empty when none.
  static void SelectCellText(wxControlWithItems& choices, const std::string& text);
  static std::string SelectedText(const wxControlWithItems& choices);

private:
  kMeasureListCtrl& m_grid;
  GridCell m_cell;
  bool m_finished = false;
};
