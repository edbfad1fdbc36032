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

// A combo control over its rectangle: the drop button a square at the right end, from right - h - 1
// with width h + 1 (h the rectangle's height), the edit from the left to right - h.
struct ComboParts {
  RECT edit{};
  RECT button{};
};
ComboParts Qry_ComboParts(const RECT& rect);

// Where a combo's drop list floats, all in screen coordinates: below the edit E, overlapping its
// bottom line, widened by the drop button, its left moved right by half the scroll bar width; as high
// as the list (a known height; 0 keeps E's) but its bottom kept that half width inside the area, at
// least as wide as the list (0: no width known); moved left when it passes the right of both the area
// and E, and its left never left of the area's.
RECT DropListRect(const RECT& edit, int buttonWidth, int scrollBarWidth, SIZE list, const RECT& area);

}  // namespace control_placement
