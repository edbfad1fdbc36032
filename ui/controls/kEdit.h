#pragma once
// The spell-checking edit that tells its parent when it has lost the keyboard focus, so that the owner
// can take what was typed as one entry: message 1738, wParam as given at creation (the attribute
// panel passes the edit's own id), lParam 0. Typing alone tells nothing. An edit not made by Create
// (one taking a layout's place, say) tells nothing either.

#include "core/ui/CSpellEditCtrl.h"

class kEdit : public CSpellEditCtrl {
public:
  kEdit();

  using CSpellEditCtrl::Create;
  // A one-line edit with a sunken edge and an empty text that scrolls sideways as the text grows, which
  // sends 1738 with `notifyWParam` when it loses the focus.
  bool Create(const RECT& rect, wxWindow* parent, int id, WPARAM notifyWParam);

  // The message sent on focus loss; 0 for none.
  UINT Qry_NotifyMessage() const { return m_notifyMessage; }
  WPARAM Qry_NotifyWParam() const { return m_notifyWParam; }

private:
  void OnKillFocus(wxFocusEvent& event);

  UINT m_notifyMessage = 0;
  WPARAM m_notifyWParam = 0;
  LPARAM m_notifyLParam = 0;
};
