#pragma once
// What the door and window paint alike: the opening rectangle padded by device pixels as one
// polygon, through a temporary style inside a state guard.

#include "afx/WinTypes.h"
#include "geometry/SRect.h"
#include "geometry/figures/closed/cfRect.h"

#include <cstdint>

class SDC;
class seWallElement;

// Fill types and draw modes the openings paint with.
inline constexpr WORD kOpeningSolidFill = 1;
inline constexpr int kOpeningCopyPen = 13;
inline constexpr COLORREF kOpeningWhite = 0xFFFFFF;
inline constexpr COLORREF kOpeningBlack = 0x000000;
// The scale's unit of inches.
inline constexpr std::int32_t kOpeningInchUnit = 4;

// The rectangle as a polygon outlined in `line` (no width, the line pattern, none by default) and
// filled solid with `fill`, copying the pen.
void Draw_SolidRect(SDC& dc, const cfRect& rect, COLORREF line, COLORREF fill, WORD pattern = 0);
// The bounds grown on every side by the twentieth of an inch a painted arc or outline may reach
// past its figure, at the context's scale.
SRect WidenedForPaint(SRect bounds, SDC& dc);
// The selection outline and the body's drag feedback: the opening padded by two device pixels,
// with the pen and brush the context has.
void Draw_OpeningOutline(SDC& dc, const seWallElement& element);
