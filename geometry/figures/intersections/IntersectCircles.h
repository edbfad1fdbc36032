#pragma once
// Where two circles cross: the routine that triangulation, dimension lines and the arc's radius
// edit use, and the candidate points that the arc-with-arc intersection tests.

#include "geometry/SPoint.h"

// The two crossing candidates of a big circle (radius R) and a small one (radius r <= R), each
// rounded to integers: the point T where the line from the big centre toward the small one meets
// the big circle, turned about the big centre by +alpha into `first` and by -alpha into `second`.
// False, with nothing written, when the circles touch, lie apart or one holds the other
// (d <= R - r or d >= R + r); coinciding centres and zero radii are refused by that test before
// any division.
bool CircleCrossingCandidates(const SPoint& bigCentre, double bigRadius, const SPoint& smallCentre, double smallRadius,
                              SPoint& first, SPoint& second);

// The crossings of two circles; the second circle counts as the small one when the radii are
// equal. 0 with nothing written when they do not cross; else both outputs are written and the
// result is 1 when the two rounded points coincide, 2 otherwise.
int IntersectCircles(const SPoint& centre1, double radius1, const SPoint& centre2, double radius2, SPoint& first,
                     SPoint& second);
