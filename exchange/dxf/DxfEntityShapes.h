#pragma once
// The shapes the DXF entities become, in logical units of the target drawing. Each maker reads the
// entity's record (every coordinate and length divided first by the larger of 1 and the divisor) and
// returns null when the entity makes no shape. A value the drawing cannot hold throws
// DxfValueOutOfRange.

#include "exchange/dxf/DxfRecord.h"

#include <memory>

class SPointArray;
class kShape;

// LINE: a line shape from (10, 20) to (11, 21).
std::unique_ptr<kShape> MakeDxfLine(const DxfRecord& record, double divisor);
// ARC: centre (10, 20), radius 40, counter-clockwise from angle 50 to angle 51 (degrees). An arc
// whose end lies less than two degrees clockwise of its start becomes a whole circle.
std::unique_ptr<kShape> MakeDxfArc(const DxfRecord& record, double divisor);
// CIRCLE: centre (10, 20), radius 40; a radius of 0 still makes the shape.
std::unique_ptr<kShape> MakeDxfCircle(const DxfRecord& record, double divisor);
// ELLIPSE: centre (10, 20), major axis end (11, 21) relative to the centre, minor to major ratio 40;
// the whole ellipse, since the start and end parameters are not read. Null for an axis of length 0.
std::unique_ptr<kShape> MakeDxfEllipse(const DxfRecord& record, double divisor);
// LWPOLYLINE and POLYLINE of the collected vertices and the flags (bit value 1 of the low byte:
// closed): two vertices a straight line whether closed or not, more a polygon when closed and a path
// of straight segments when open; null for fewer than two.
std::unique_ptr<kShape> MakeDxfPolyline(const SPointArray& vertices, int flags);
