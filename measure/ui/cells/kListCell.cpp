/*
 * Edits a cell with a list box that keeps Up and Down for its own choice, while Tab, Enter and the
 * page keys go to the grid through CellEditor.
 */
#include "measure/ui/cells/kListCell.h"

#include "measure/ui/cells/kMeasureListCtrl.h"

kListCell::kListCell(kMeasureListCtrl& grid, wxWindow* parent, const GridCell& cell, const wxArrayString& choices,
                     const wxString& text, const wxRect& rect)
    : CellEditor(grid, cell)
{
  Create(parent, kCellEditorId, rect.GetPosition(), rect.GetSize(), choices,
         wxLB_SINGLE | wxBORDER_SIMPLE | wxWANTS_CHARS);
  SetFont(grid.GetFont());
  SelectCellText(*this, text.utf8_string());
  Bind(wxEVT_CHAR_HOOK, &kListCell::OnCharHook, this);
  Bind(wxEVT_KEY_UP, &kListCell::OnKeyUp, this);
  Bind(wxEVT_KILL_FOCUS, &kListCell::OnKillFocus, this);
  SetFocus();
}

void kListCell::Commit()
{
  Finish(*this, SelectedText(*this));
}

void kListCell::OnCharHook(wxKeyEvent& event)
{
  if (MoveOnKey(event))
    return;
  // Esc stays with the list: it neither cancels nor closes the dialog.
  if (event.GetKeyCode() != WXK_ESCAPE)
    event.Skip();
}

void kListCell::OnKeyUp(wxKeyEvent& event)
{
  // With `down` false only Page Up and Page Down are taken. Releasing Up, Down, Ctrl+Home or
  // Ctrl+End is skipped, so those keys never change the row from here.
  if (!RowKeyToGrid(event, false))
    event.Skip();
}

void kListCell::OnKillFocus(wxFocusEvent& event)
{
  event.Skip();
  FocusLeft(*this);
}
