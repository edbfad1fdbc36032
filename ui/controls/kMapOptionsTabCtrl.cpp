/*
 * Turns a new choice in either of two hosted lists into a message that the parent handles before
 * the call returns.
 */
#include "ui/controls/kMapOptionsTabCtrl.h"

#include "core/commands/WindowMessages.h"
#include "wx/MessageEvent.h"

kMapOptionsTabCtrl::kMapOptionsTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : kTabCtrl(parent, id, position, size)
{
  Bind(wxEVT_CHOICE, &kMapOptionsTabCtrl::OnChoice, this);
}

void kMapOptionsTabCtrl::OnChoice(wxCommandEvent& event)
{
  // Skipped before the id is looked at, so that other handlers get the event whichever list it
  // came from.
  event.Skip();
  UINT message = 0;
  switch (event.GetId()) {
  case kServiceList:
    message = Messages::kMapServiceChanged;
    break;
  case kLayerList:
    message = Messages::kMapLayerChanged;
    break;
  default:
    return;
  }
  if (GetParent() != nullptr) {
    MessageEvent sent(message, 0, 0);
    sent.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(sent);
  }
}
