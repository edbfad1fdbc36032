#pragma once
// The marker vocabulary every field-measurement object shares: the marker sizes on a drawing
// context, the marker box, the label box above and to the right of a marker with its leader and
// underline, the mark and outline kinds, and the distance text of a length.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class SDC;
class kDgmScale;
class kStyle;

// Mark kinds: 1 dot, 2 plus, 3 X; any other value draws no mark.
enum FmMark : std::int32_t { kFmMarkDot = 1, kFmMarkPlus = 2, kFmMarkX = 3 };
// Outline kinds: 1 circle, 2 square, 3 square and circle; any other value draws no outline.
enum FmOutline : std::int32_t { kFmOutlineCircle = 1, kFmOutlineSquare = 2, kFmOutlineBoth = 3 };

// The marker size of `points` points (4 for points, 3 for station lines and their points) in the
// context's logical units: in device-size mode MulDiv(points, pixels per inch, 72) times the logical
// units per pixel, rounded up; otherwise the scale's logical units of points x 20 twips times the
// text zoom, that product rounded half away from zero first.
int FmMarkSize(const SDC& dc, int points);
// The 3-point size of station lines, station points, reference points and marker points.
int GetFmMarkSize(const SDC& dc);

// The label font height in twips: [section] FontHeightPts (default 7) x 20; in device-size mode
// through the context's twips factors, where a zero second factor shows "Divisor is 0 at fm
// <divisorLine>" and keeps the plain twips.
int GetFmLabelFontHeight(const SDC& dc, std::string_view section, int divisorLine);

// Runs the painting under a copy of the base style given the label font: the context's current font
// at the height (twips), centred both ways, in the context's text colour without background.
void PaintWithFmLabelFont(SDC& dc, const kStyle& base, int fontHeight, const std::function<void()>& paint);
// Gives such a copy a line width of 10 twips times the text zoom, rounded up, when it has none: the
// print and export pass draws no hairlines.
void SetFmExportLineWidth(const SDC& dc, kStyle& style);

// The square position ± size.
SRect FmMarkerBox(const SPoint& position, int size);
// The box of a label of that extent above and to the right of the marker at `position`: anchored
// at position + 4·size/3 on both axes (integer division), centred on the anchor's x, its bottom on
// the anchor's y. An empty text gives the all-zero box.
SRect FmLabelBox(const SPoint& position, int size, const std::string& text, SIZE extent);
// The label box of the text as the context measures it (1 x 1 when it cannot).
SRect FmLabelBox(const SDC& dc, const SPoint& position, int size, const std::string& text);

// The outline, then the mark, of the kinds around `position` in the current pen and brush.
void PaintFmMarker(SDC& dc, const SPoint& position, int size, std::int32_t mark, std::int32_t outline);
// The text centred in its label box, a leader from the marker to the middle of the box's bottom
// and an underline along the bottom.
void PaintFmLabel(SDC& dc, const SPoint& position, const SRect& labelBox, const std::string& text);

// Half away from zero, saturating at the int range: the rounding the marker, scaling and drag steps
// name, where RoundToInt keeps exact halves truncated.
int FmRoundHalfAway(double value);

// The length as a distance in world units with two decimals' precision; 0 when the scale has no
// resolution (after the divisor message).
std::string FormatFmDistance(std::int32_t logical, const kDgmScale& scale, bool metric, bool withUnits);
