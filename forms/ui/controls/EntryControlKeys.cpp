/*
 * Handles the keys and the focus loss that entry controls share, turning them into posts through
 * the binding or a menu command to the top frame.
 */
#include "forms/ui/controls/EntryControlKeys.h"

#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/ui/controls/EntryControlBinding.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

void SendNextValidationCommand(wxWindow& from)
{
  wxWindow* frame = wxGetTopLevelParent(&from);
  if (frame == nullptr)
    return;
  wxCommandEvent command(wxEVT_MENU, static_cast<int>(Commands::kNextValidation));
  command.SetEventObject(&from);
  // Processed at once, so the frame's handlers have run on return.
  frame->GetEventHandler()->ProcessEvent(command);
}

bool HandleMoveKeys(wxWindow& control, const EntryControlBinding& binding, wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
  case WXK_TAB:
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    control.Refresh();
    binding.Post(event.ShiftDown() ? Messages::kPreviousItem : Messages::kNextItem);
    return true;
  case WXK_F6:
    SendNextValidationCommand(control);
    // The key goes on although the result is true, so the caller needs no Skip of its own.
    event.Skip();
    return true;
  default:
    return false;
  }
}

void LeaveOnFocusLoss(wxWindow& control, EntryControlBinding& binding)
{
  // Has to come before Leave, which ends the bound state tested here.
  if (binding.IsBound() && control.GetParent() != nullptr)
    control.GetParent()->RefreshRect(control.GetRect().Inflate(4));
  binding.Leave();
}
