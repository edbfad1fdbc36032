#pragma once
// The list box over a grid cell: the column's choices with the cell's text selected; Up and Down
// change the choice, Tab and Enter move to another cell, Page Up and Page Down by a page of rows,
// and on losing the focus it reports the selected choice (empty when none) and goes. Esc does not
// cancel.

#include "measure/ui/cells/CellEditor.h"

#include <wx/listbox.h>

class kListCell : public wxListBox, public CellEditor {
public:
  kListCell(kMeasureListCtrl& grid, wxWindow* parent, const GridCell& cell, const wxArrayString& choices,
            const wxString& text, const wxRect& rect);

  void Commit() override;

private:
  void OnCharHook(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);
};
