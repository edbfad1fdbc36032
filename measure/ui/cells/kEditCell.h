#pragma once
// The edit box over a grid cell: it filters what is typed by its input mode, turns the keypad's
// operator keys into a blank where its mode says so, moves to other cells on Tab, Enter, Up, Down,
// Ctrl+Home, Ctrl+End, Page Up and Page Down, widens while typing, and on losing the focus reports
// its text (nothing after Esc) and goes.

#include "measure/ui/cells/CellEditor.h"

#include <wx/textctrl.h>

class kEditCell : public wxTextCtrl, public CellEditor {
public:
  // Over `rect` of the grid's list area `parent`, holding the cell's text, all of it selected and
  // the focus taken; `align` is wxTE_LEFT, wxTE_RIGHT or wxTE_CENTRE.
  kEditCell(kMeasureListCtrl& grid, wxWindow* parent, const GridCell& cell, const wxString& text, BYTE mode,
            const wxRect& rect, long align);

  void Commit() override;
  BYTE Qry_Mode() const { return m_mode; }

private:
  void OnCharHook(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnText(wxCommandEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  BYTE m_mode;
  bool m_cancelled = false;
};
