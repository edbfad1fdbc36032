#pragma once
// The drop-down list over a grid cell: the column's choices with the cell's text selected; Tab and
// Enter move to another cell, and on losing the focus it reports the selected choice (empty when
// none) and goes.

#include "measure/ui/cells/CellEditor.h"

#include <wx/choice.h>

class kComboCell : public wxChoice, public CellEditor {
public:
  kComboCell(kMeasureListCtrl& grid, wxWindow* parent, const GridCell& cell, const wxArrayString& choices,
             const wxString& text, const wxRect& rect);

  void Commit() override;

private:
  void OnCharHook(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);
};
