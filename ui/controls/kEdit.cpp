#include "ui/controls/kEdit.h"

#include "core/commands/WindowMessages.h"
#include "wx/MessageEvent.h"

kEdit::kEdit()
{
  Bind(wxEVT_KILL_FOCUS, &kEdit::OnKillFocus, this);
}

bool kEdit::Create(const RECT& rect, wxWindow* parent, int id, WPARAM notifyWParam)
{
  // A one-line text control scrolls sideways by itself.
  if (!CSpellEditCtrl::Create(0, rect, parent, id))
    return false;
  m_notifyMessage = Messages::kEditLostFocus;
  m_notifyWParam = notifyWParam;
  m_notifyLParam = 0;
  return true;
}

void kEdit::OnKillFocus(wxFocusEvent& event)
{
  // The control's own focus handling goes on as always.
  event.Skip();
  wxWindow* parent = GetParent();
  if (m_notifyMessage == 0 || !parent)
    return;
  // Sent, not posted: the owner reads the text before anything else happens to it.
  MessageEvent message(m_notifyMessage, m_notifyWParam, m_notifyLParam);
  message.SetEventObject(this);
  parent->GetEventHandler()->ProcessEvent(message);
}
