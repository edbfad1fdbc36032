#pragma once
// Where the form entry controls go in the window's client area (device pixels).

#include "afx/WinRecords.h"

namespace control_placement {

// The edit control over an item's rectangle: its left moved left by the control's left margin, the
// rectangle inflated by 2 and its right moved in by 2 (plus the scroll bar's width when it has one),
// and at least as high as the font height and a fifth, plus the margin.
RECT EditRect(const RECT& item, int leftMargin, int fontHeight, bool verticalScroll, int scrollBarWidth);

// The month calendar's top-left for a point: moved left until it fits the client right, and above the
// point (its height plus 22 pixels) when it would pass the client bottom.
POINT CalendarOrigin(POINT at, SIZE size, const RECT& client);

// The date and time dialog's top-left, all in the parent's client coordinates: at the anchor's
// bottom-right; past the client right it moves left so its right meets the anchor's left, then past
// the client bottom it moves up so its bottom meets the anchor's top.
POINT DateDialogOrigin(const RECT& anchor, SIZE size, const RECT& client);

}  // namespace control_placement
