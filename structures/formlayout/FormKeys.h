#pragma once
// The arrow keys of form-layout lines and tags: how far one press moves and the undo title.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

class event_keyboard;

// The undo title of a member moved by the keys: "Move Shape.".
constexpr UINT kFormMoveTitle = 5553;

// Whether Shift and Ctrl are both held.
bool IsShiftControl(const event_keyboard& event);
// The move of an arrow press: the pixel size in world units rounded up, times the repeat count,
// times 10 with Shift unless Ctrl is held too; left and down negative, (0, 0) for other keys.
SPoint FormArrowDelta(const event_keyboard& event);
