#pragma once
// How the tool messages window paints: a lightly patterned strip with the current tool's hint and,
// when the drawing gives one, a small picture in its top right corner. Kept apart from the window so
// that a picture of it can be made without a screen.

#include "afx/WinTypes.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/CFont.h"

#include <string>

class CDC;
class CISImageEx;

namespace tool_messages {

// The 8 by 8 "10 %" fill pattern of the resource library the background is tiled with.
inline constexpr UINT kPatternBitmap = 103;
// The pattern's 0 bits paint in yellow, its 1 bits in white.
inline constexpr COLORREF kPatternZeroColour = 0x00FFFF;
inline constexpr COLORREF kPatternOneColour = 0xFFFFFF;
// The space left free inside the window's edges.
inline constexpr int kInset = 2;

// The window's font: "MS Sans Serif" of the point size at the vertical pixels per inch (0 points: the
// font mapper's default height), normal weight, variable pitch of the Swiss family.
CFont MakeFont(int pointSize, int pixelsPerInch);

// Fills the area with the pattern (an invalid bitmap, or one no brush can be made of: plain light grey);
// the context's colours are left as they were.
void PaintBackground(CDC& dc, const RECT& area, const CBitmap& pattern);

// The text inside the client rectangle less the inset: from the top and word-wrapped when it holds a
// line feed or is wider than that rectangle, else on one line at its left edge, centred down. The
// picture, when it has pixels, at its own size with its top right corner at the inset rectangle's.
// An empty text paints nothing, the picture included.
void PaintContent(CDC& dc, const RECT& client, const std::string& text, const CFont& font, const CISImageEx* picture);

}  // namespace tool_messages
