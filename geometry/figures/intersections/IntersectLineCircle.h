#pragma once
// Where a straight segment meets a circle.

#include "geometry/SPoint.h"

class olLn;

// The points of the segment (ends included) that lie on the circle, rounded: the one farther
// along the line from the start is tried first and goes to `first`, a second one to `second`.
// Returns how many were written (0, 1 or 2); a line whose ends coincide meets nothing.
int IntersectLineCircle(const olLn& line, const SPoint& centre, double radius, SPoint& first, SPoint& second);
