#pragma once
// Angle and point arithmetic on world points (y grows upwards).

#include "geometry/SPoint.h"

#include <cstddef>

class SPointArray;

// Clockwise angle in [0, 6.28318531] of the segment p->q: a horizontal segment gives pi when it
// points left and 0 otherwise (also for p == q); an upward segment gives 6.28318531 minus the
// angle to the horizontal. The counter-clockwise direction is therefore 2 pi - LineAngle.
double LineAngle(const SPoint& p, const SPoint& q);
// 6.283185307179586 - LineAngle(p, q): the counter-clockwise direction of p->q.
double ReverseLineAngle(const SPoint& p, const SPoint& q);
// Angle at p between p->q and p->r, in [0, pi]; a zero-length leg takes part unnormalised,
// giving pi/2.
double AngleBetween(const SPoint& p, const SPoint& q, const SPoint& r);
// Midpoint with integer halving toward a: a + (b - a) / 2.
SPoint MidPoint(const SPoint& a, const SPoint& b);

// The point moved onto the nearest diagonal (45, 135, 225 or 315 degrees) around the centre at
// the truncated distance; the point itself when it equals the centre.
SPoint SnapPointToDiagonal(const SPoint& point, const SPoint& centre);
// The point moved onto the nearest 15-degree step around the centre (a remainder above 7 degrees
// rounds up) at the truncated distance; the point itself when it equals the centre.
SPoint SnapPointTo15Degrees(const SPoint& point, const SPoint& centre);
// As SnapPointTo15Degrees, with the steps counted from the direction centre->reference; the
// centre when the point or the reference equals it.
SPoint SnapPointTo15DegreesAlong(const SPoint& point, const SPoint& centre, const SPoint& reference);

// The point of the segment nearest to the point: an end when the point lies beyond it, the start
// for a zero-length segment; coordinates rounded.
SPoint NearestPointOnSegment(const SPoint& point, const SPoint& start, const SPoint& end);
double DistancePointToSegment(const SPoint& point, const SPoint& start, const SPoint& end);
int RoundedDistancePointToSegment(const SPoint& point, const SPoint& start, const SPoint& end);

// Whether p->q->r turns left (counter-clockwise); collinear points do not.
bool IsLeftTurn(const SPoint& p, const SPoint& q, const SPoint& r);
// Whether segments a-b and c-d properly cross; touching or collinear segments do not.
bool SegmentsCross(const SPoint& a, const SPoint& b, const SPoint& c, const SPoint& d);
// +1 when IsLeftTurn(q, p, r), else -1.
int OrientationSign(const SPoint& p, const SPoint& q, const SPoint& r);
// flag 0xFFFF: MidPoint(p, q). Otherwise p rotated about the centre by half the turn from p to q
// (the reflex side when p, q, centre do not turn left).
SPoint BisectorPoint(const SPoint& p, unsigned flag, const SPoint& centre, const SPoint& q);

// Even-odd test; a closing point that repeats the first is ignored, and a point outside the
// polygon's x range is outside without any crossing test. Points on an edge may go either way.
bool IsPointInPolygon(const SPoint& point, const SPoint* points, std::ptrdiff_t count);
// The same test; false for fewer than three distinct corners.
bool IsPointInPolygonArray(const SPoint& point, const SPointArray& points);
