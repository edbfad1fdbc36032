#pragma once
// The form entry window's month calendar of date entries: opens at a point of the window, kept
// inside it, with today selected; its user data names the command button that opened it.

#include "forms/controls/EntryControls.h"
#include "forms/ui/controls/EntryControlBinding.h"

#include <wx/calctrl.h>

class wxFocusEvent;

class kFormCtrlMonthCal : public wxCalendarCtrl, public IEntryMonthCal {
public:
  static constexpr int kControlId = 1003;

  explicit kFormCtrlMonthCal(IFormEntryWindow& window);
  bool Create(const RECT& rect, wxWindow* parent);

  void Bind(feItem& item, int x, int y) override;
  void Detach() override;
  void Hide() override { wxCalendarCtrl::Hide(); }
  int Qry_UserData() const override { return m_userData; }
  void SetUserData(int data) override { m_userData = data; }
  bool IsBound() const override { return m_binding.IsBound(); }
  int Qry_BoundIndex() const override { return m_binding.Qry_Index(); }
  bool IsShown() const override { return wxCalendarCtrl::IsShown(); }
  RECT Qry_RectInParent() const override;

private:
  void OnKillFocus(wxFocusEvent& event);

  EntryControlBinding m_binding;
  int m_userData = 0;
};
