#pragma once
// The list inside a combo's drop list: a report list of one or two columns without header, drawn by
// the control itself: the current row on the system highlight with white text, the suggested row
// (when it is not current) in blue. Its own selection marks nothing; a row the user selects is
// reported to the combo as a click. As a part of the combo's entry the editor frame's idle pass leaves
// the focus with it.

#include "core/ui/KeyboardEntryWindow.h"
#include "forms/controls/ComboListRows.h"

#include <wx/listctrl.h>

class ComboControlCore;

class kFormCtrlGrid : public wxListCtrl, public IKeyboardEntryWindow {
public:
  static constexpr int kControlId = 5038;
  static constexpr unsigned long kBlue = 0xFF0000;  // COLORREF of RGB(0, 0, 255)

  kFormCtrlGrid(wxWindow* parent, int listMode);

  // The combo the rows are reported to; none while the combo selects rows itself.
  void SetCombo(ComboControlCore* combo) { m_combo = combo; }
  // Shows the rows and answers the size the list needs.
  SIZE Fill(const combo_list::Rows& rows);
  void SetMarks(int current, int suggested);
  // Clears the list's own selection.
  void ClearSelection();
  int Qry_ListMode() const { return m_listMode; }
  int Qry_Current() const { return m_current; }
  int Qry_Suggested() const { return m_suggested; }
  const combo_list::Rows& Qry_Rows() const { return m_rows; }

private:
  wxString OnGetItemText(long item, long column) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;
  void OnSelected(wxListEvent& event);

  ComboControlCore* m_combo = nullptr;
  int m_listMode = 2;
  int m_current = -1;
  int m_suggested = -1;
  combo_list::Rows m_rows;
  mutable wxItemAttr m_currentAttr;
  mutable wxItemAttr m_suggestedAttr;
};
