#pragma once
// What the elements placed along a line member share (circuit elements, form-layout tags): a span
// of a given length centred at a fraction of the line, the limits of that fraction and length, the
// band around the span, and the moves of the centre by an arrow key or a drag.

#include "geometry/SPoint.h"

#include <cstdint>
#include <memory>

class SDC;
class kShape;
class SMatrix;
class cfRect;
class olLn;

// The requested fraction kept a third of the span's length from either end of a line that long;
// the middle (0.5) when that leaves no room; the current fraction for a request that is no number.
double ClampedSpanPosition(double requested, double current, double spanLength, double lineLength);
// The requested length, no more than twice the distance from the centre to the nearer end; the
// current length for a request that is no number.
double ClampedSpanLength(double requested, double current, double position, double lineLength);
// The span: from half the length before the centre to half the length after it, along the line.
olLn SpanOf(const olLn& line, double position, double spanLength);
// The band along the span, as long as the span and as wide as the width, both rounded up.
cfRect SpanBand(const olLn& span, double spanLength, std::int32_t width);
// The band grown by four device pixels (rounded up) on both sides.
cfRect GrownTrackBand(cfRect band, SDC& dc);
// The length of a span that long after the transformation: a line from (0, 0) to (length rounded
// half away from zero, 0) transformed.
double TransformedSpanLength(double spanLength, const SMatrix& matrix);
// The signed distance from the point's foot on the span to the span's middle: positive when the
// foot lies nearer the span's start.
double SpanGrabOffset(const olLn& span, const SPoint& point);
// The fraction an arrow press moves the centre to: the line's midpoint moved by the delta decides
// the direction (nearer the start goes back, else forward) by the delta's length over the line's.
double NudgedSpanPosition(const olLn& line, double position, const SPoint& delta);
// The fraction a drag puts the centre at: the pointer's distance along the line (exactly 0 or the
// line's length when its foot is an end) plus the grab offset, kept a third of the span's length
// from either end (the middle when the span is too long).
double DraggedSpanPosition(const olLn& line, const SPoint& point, double grabOffset, double spanLength);
// The stretch of the line a dropped element of that length would cover about the point: half the
// length (in integer division) either side of the point's distance along the line, kept on it.
olLn SpanAboutPoint(const olLn& line, const SPoint& point, double length);
// The drag-over preview of an element dropped onto that span: two lines along it at the tolerance
// to either side, grouped into one symbol with the tolerance as its profile.
std::unique_ptr<kShape> SpanDropPreview(const olLn& span, double tolerance);
