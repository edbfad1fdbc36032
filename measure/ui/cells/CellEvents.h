#pragma once
// The events between a measurement grid's cell editors and the grid: a cell message (1828 start,
// 1829 edit cell, 1830 next cell, 1831 previous cell) with its row and column, and the end of an
// edit with the cell and the committed text, or no text when the edit was cancelled.

#include "measure/grids/MeasureGrid.h"

#include <optional>
#include <string>
#include <wx/event.h>

class CellMessageEvent : public wxCommandEvent {
public:
  CellMessageEvent(UINT message, const GridCell& cell);

  UINT Qry_Message() const { return m_message; }
  const GridCell& Qry_Cell() const { return m_cell; }
  wxEvent* Clone() const override { return new CellMessageEvent(*this); }

private:
  UINT m_message;
  GridCell m_cell;
};

class CellEndEditEvent : public wxCommandEvent {
public:
  // From the grid with the control id `gridId`, for the editor's cell.
  CellEndEditEvent(int gridId, const GridCell& cell, std::optional<std::string> text);

  const GridCell& Qry_Cell() const { return m_cell; }
  // The committed text; none for a cancelled edit.
  const std::optional<std::string>& Qry_Text() const { return m_text; }
  wxEvent* Clone() const override { return new CellEndEditEvent(*this); }

private:
  GridCell m_cell;
  std::optional<std::string> m_text;
};

wxDECLARE_EVENT(EVT_CELL_MESSAGE, CellMessageEvent);
wxDECLARE_EVENT(EVT_CELL_END_EDIT, CellEndEditEvent);
