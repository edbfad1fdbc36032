#pragma once
// The arrow keys of circuit members: which keys move, how far one press moves and the undo title.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

class event_keyboard;

// The undo title of a member moved by the keys: "Move Shape.".
constexpr UINT kCircuitMoveTitle = 5553;

// Whether the key event is a press of one of the four arrow keys.
bool IsCircuitArrowKey(const event_keyboard& event);
// The move of an arrow press: the pixel size in world units rounded up, times the repeat count,
// times 10 with Shift (from the event's flags); left and down negative, (0, 0) for other keys.
SPoint CircuitArrowDelta(const event_keyboard& event);
