#pragma once
// What structures and circuits share about their turned frame: squared distances, the right angles
// a transformation snaps to, the local line rebuilt after one, the order of their line members, and the label
// above the frame with the bounds it adds, and the turn stored after the members.

#include "afx/WinTypes.h"
#include "geometry/SRect.h"
#include "geometry/figures/outline/olLn.h"

#include <cstdint>
#include <limits>
#include <vector>

class CArchive;
class SDC;
class cfRect;
class kShape;
class kShapeColl;
class ksText;

// The squared distance of two points, in 64 bits; points across the whole coordinate range give
// more than 64 signed bits hold, so the result saturates.
inline std::int64_t SquaredPointDistance(const SPoint& a, const SPoint& b)
{
  // Each difference's size fits 32 unsigned bits, its square 64.
  const std::int64_t dx = std::int64_t{a.x} - b.x;
  const std::int64_t dy = std::int64_t{a.y} - b.y;
  const std::uint64_t ux = static_cast<std::uint64_t>(dx < 0 ? -dx : dx);
  const std::uint64_t uy = static_cast<std::uint64_t>(dy < 0 ? -dy : dy);
  const std::uint64_t xx = ux * ux;
  const std::uint64_t yy = uy * uy;
  // The sum, held at the largest signed value when it would pass it.
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return xx > kMax || yy > kMax - xx ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(xx + yy);
}

// Within half a degree of 0, 90, 180 or 270 degrees (whole degrees by RadToDegInt) the angle is
// that right angle exactly; any other angle stays.
double SnappedRightAngle(double angle);
// The line from start to end, keeping a line that was horizontal (vertical) exactly so: the end
// takes the start's y (x).
olLn SquaredLine(const olLn& was, SPoint start, SPoint end);
// The line members (IJoinLine beside kShape) by ascending squared distance of their centre line's
// nearer end from the centre, with a bubble sort swapping only strictly smaller keys; when any pair
// swapped, they move to the front of the member list in that order. Nothing moves otherwise.
void SendLinesToFront(kShapeColl& members, const std::vector<kShape*>& lines, const SPoint& centre);

// The turn (a double, radians) and the byte that follow a compound's members in its archive and
// contents forms; true when they were read, with a turn that is no finite number read as 0.
bool SerializeTurnAndByte(CArchive& ar, double& angle, BYTE& byte);

// The union of two rectangles, an all-zero one left out.
SRect JoinedRects(const SRect& a, const SRect& b);
// The bounds united with the corners of the box turned by the angle about its centre.
SRect UnionTurnedBox(SRect bounds, const SRect& box, double angle);
// The bounds united with the corners of the text's laid-out quad, when it has one; the quad's
// bounds when the bounds are all zero.
SRect UnionTextLayout(SRect bounds, const ksText* text);
// Whether the point lies in the text's laid-out quad; false without one.
bool IsInTextLayout(const ksText* text, const SPoint& point);

// The label keeps this many device pixels from either side of the frame.
constexpr double kLabelSidePixels = 12.0;

// How the label of a kind measures itself.
struct FrameLabelRules {
  // The space kept from either side of the frame, in world units.
  std::int64_t side;
  // A framed text grows by parts of five times the height of "A" (else its width).
  bool heightOfA;
};
// The label's box and angle: the text wrapped to the frame's width less the side space on either
// side, just above the frame's top edge, turned with the frame but never upside down. False
// without a text or with an empty one.
bool Qry_FrameLabelRect(SDC& dc, const ksText* text, const cfRect& frame, const FrameLabelRules& rules, SRect& rect,
                        double& angle);
