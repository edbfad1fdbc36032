#pragma once
// Rules that walls, wires and form-layout lines and their elements share: the bounds of a line
// member and the limits an element's position is kept in.

#include "geometry/SRect.h"

#include <cstdint>

class olLn;

// The bounding rectangle of the rectangle as long as the centre line (rounded) and as wide as the
// member, centred on the line's midpoint and turned with the line.
SRect Qry_LineMemberBounds(const olLn& centre, std::int32_t width);

// The position (a fraction of the line's length from its start) kept in [a, 1 - a], where a is the
// margin (half the element's size for wall elements, a third of it for the others) divided by the
// line's length, and 0 for a line of length 0; 0.5 when the element is too long for both limits.
double Qry_ClampedElementPosition(double position, double margin, double lineLength);
