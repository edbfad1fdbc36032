#pragma once
// Where an editor frame opens: the rectangle a control asks for, kept on the desktop.

#include "afx/WinRecords.h"

// The requested rectangle with its left and top at least 0 and its right and bottom at most the
// desktop's; the whole desktop instead when the result is inverted, narrower than 500 or lower than
// 400 pixels.
RECT EditorFrameRect(const RECT& requested, const RECT& desktop);
