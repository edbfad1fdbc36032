#pragma once
// The keys and the focus loss the check box control and the transparent button handle alike.

class EntryControlBinding;
class wxKeyEvent;
class wxWindow;

// Sends command 40047 (the next validation result) to the window's top frame.
void SendNextValidationCommand(wxWindow& from);
// Tab and Enter repaint the control and post the next (Shift: previous) item; F6 sends the next
// validation command and goes on. True when the key is done with.
bool HandleMoveKeys(wxWindow& control, const EntryControlBinding& binding, wxKeyEvent& event);
// The parent repaints the control's area grown by 4 pixels and the window is told the item is left.
void LeaveOnFocusLoss(wxWindow& control, EntryControlBinding& binding);
