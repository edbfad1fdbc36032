#pragma once
// Mouse and key state of wx events as the drawing windows' input rules take them: the key flags of a
// mouse message and the virtual key of a key press.

#include "afx/WinTypes.h"

class wxKeyEvent;
class wxKeyboardState;
class wxMouseState;

// Left and right button, Shift and Control as the flags of a mouse message (1, 2, 4, 8).
unsigned MouseKeyFlags(const wxMouseState& state);
// Shift and Control alone, as a key event carries them.
unsigned ModifierFlags(const wxKeyboardState& state);
// The virtual key of the key event: letters and digits as their upper-case characters, the editing
// and arrow keys, Enter, Escape, Tab, Backspace and the function keys by their virtual key numbers; 0
// for a key without one.
UINT VirtualKey(const wxKeyEvent& event);
