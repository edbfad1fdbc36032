/*
 * Edits a cell with a drop-down whose key and focus handlers pass to the shared CellEditor code,
 * which leads back to Commit.
 */
#include "measure/ui/cells/kComboCell.h"

#include "measure/ui/cells/kMeasureListCtrl.h"

kComboCell::kComboCell(kMeasureListCtrl& grid, wxWindow* parent, const GridCell& cell, const wxArrayString& choices,
                       const wxString& text, const wxRect& rect)
    : CellEditor(grid, cell)
{
  // The closed box keeps the row's height; the toolkit sizes its own list.
  Create(parent, kCellEditorId, rect.GetPosition(), wxSize(rect.GetWidth(), -1), choices, wxWANTS_CHARS);
  SetFont(grid.GetFont());
  SelectCellText(*this, text.utf8_string());
  Bind(wxEVT_CHAR_HOOK, &kComboCell::OnCharHook, this);
  Bind(wxEVT_KILL_FOCUS, &kComboCell::OnKillFocus, this);
  SetFocus();
}

void kComboCell::Commit()
{
  Finish(*this, SelectedText(*this));
}

void kComboCell::OnCharHook(wxKeyEvent& event)
{
  // Up and Down are skipped on to the box, where they change the choice; they do not move the edit
  // to another row.
  if (!MoveOnKey(event))
    event.Skip();
}

void kComboCell::OnKillFocus(wxFocusEvent& event)
{
  event.Skip();
  FocusLeft(*this);
}
