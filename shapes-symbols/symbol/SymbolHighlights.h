#pragma once
// The marks the icon and navigation symbols paint over their members when selected: closed-figure
// shapes over world rectangles, painted once and dropped, and the rectangle a member's laid-out text
// covers.

#include "afx/WinTypes.h"
#include "geometry/SRect.h"

class SDC;
struct ksTextLayout;

namespace symbol_highlights {
// A rectangle with no fill, outlined in the colour (a COLORREF) at the line width.
void PaintFrame(SDC& dc, const SRect& rect, COLORREF colour, WORD lineWidth);
// A rectangle filled solid and outlined in the colour at the line width.
void PaintBox(SDC& dc, const SRect& rect, COLORREF colour, WORD lineWidth);
// The bounding rectangle of the box the text was last drawn in.
SRect LayoutBounds(const ksTextLayout& layout);
}  // namespace symbol_highlights
