#pragma once
// What the geometry of walls and wires shares: the bounds of the band along a line, and the side
// lines lengthened at their ends by the member's extension properties (34 ExtStartN, 35 ExtStartO,
// 37 ExtStopN, 38 ExtStopO).

#include "afx/WinTypes.h"
#include "geometry/SRect.h"

#include <array>
#include <cstdint>

class SDC;
class kShape;
class olLn;

// The property numbers of the extensions of the first (N) and second (O) side.
constexpr WORD kExtStartN = 34;
constexpr WORD kExtStartO = 35;
constexpr WORD kExtStopN = 37;
constexpr WORD kExtStopO = 38;

// The bounding rectangle of the band centred on the line's midpoint, as long as the line (rounded
// up) plus the width and as wide as the width, turned to the line's direction.
SRect LineBandBounds(const olLn& line, std::int32_t width);
// Lengthens the side beyond its start and end by the member's properties that are set (decimal
// text in the "C" locale; 0 for text that is no finite number); a side without length stays.
void ExtendSide(const kShape& member, olLn& side, WORD atStart, WORD atEnd);
// Fills and outlines the member's outline in its line colour (the context's pen colour when its
// style has no line), with no pattern and no profile.
void DrawSolidOutline(SDC& dc, const kShape& member, const std::array<SPoint, 4>& outline);
