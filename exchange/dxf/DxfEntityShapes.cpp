#include "exchange/dxf/DxfEntityShapes.h"

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/kinds/kCfWrap.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Half a degree: an arc angle this close to 0 or to the full turn is taken as 0.
constexpr double kArcAngleTolerance = 0.0087266465;
// Two degrees: an arc whose end lies less than this clockwise of its start is a whole circle.
constexpr double kFullCircleGap = 0.03490658503988659;
constexpr double kHalfTurn = 3.141592653589793;
// olArc's kind that runs counter-clockwise from its start to its end.
constexpr std::uint8_t kCounterClockwiseArc = 2;

bool FitsCoordinate(std::int64_t value)
{
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

bool FitsCoordinate(double value)
{
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// Throws as a conversion does for the group whose value made the figure reach past the int32 range.
[[noreturn]] void RefuseGroup(const DxfRecord& record, int code)
{
  const CDxfPair* group = FindGroup(record, code);
  throw DxfValueOutOfRange(code, group ? group->GetValue() : std::string());
}

SPoint GroupPoint(const DxfRecord& record, int xCode, int yCode, double divisor)
{
  return SPoint(GroupLogical(record, xCode, divisor), GroupLogical(record, yCode, divisor));
}

// A point of the entity's object coordinate system (circles and arcs) in world coordinates.
SPoint ObjectPoint(const DxfRecord& record, int xCode, int yCode, double divisor)
{
  const SPoint point = GroupPoint(record, xCode, yCode, divisor);
  return IsMirroredExtrusion(record) ? MirroredPoint(point) : point;
}

// The centre and the radius of a circle or arc, refused when the circle's square around the centre
// reaches past the int32 range (64-bit sums, so that the test itself cannot overflow).
int CheckedRadius(const DxfRecord& record, const SPoint& centre, double divisor)
{
  const std::int64_t radius = GroupLogical(record, 40, divisor);
  if (!FitsCoordinate(centre.x - radius) || !FitsCoordinate(centre.x + radius) || !FitsCoordinate(centre.y - radius) ||
      !FitsCoordinate(centre.y + radius))
    RefuseGroup(record, 40);
  return static_cast<int>(radius);
}

// Radians in [0, full turn), with the arc's half-degree tolerance.
double ArcAngle(double radians)
{
  return NormalizeAngle(radians, kArcAngleTolerance);
}

}  // namespace

std::unique_ptr<kShape> MakeDxfLine(const DxfRecord& record, double divisor)
{
  return std::make_unique<kLnWrap>(
      std::make_unique<olLn>(GroupPoint(record, 10, 20, divisor), GroupPoint(record, 11, 21, divisor)));
}

std::unique_ptr<kShape> MakeDxfArc(const DxfRecord& record, double divisor)
{
  const SPoint centre = ObjectPoint(record, 10, 20, divisor);
  const int radius = CheckedRadius(record, centre, divisor);
  double startAngle = GroupRadians(record, 50);
  double endAngle = GroupRadians(record, 51);
  // Mirrored, an angle a of the object system points at pi - a in the world, and the arc runs the
  // other way round: from the mirrored end to the mirrored start.
  if (IsMirroredExtrusion(record)) {
    const double mirroredStart = kHalfTurn - endAngle;
    endAngle = kHalfTurn - startAngle;
    startAngle = mirroredStart;
  }
  // Both ends start on the positive x axis at the radius and turn counter-clockwise by their angle.
  SPoint start(centre.x + radius, centre.y);
  SPoint end = start;
  start.RotateAbout(ArcAngle(startAngle), centre);
  end.RotateAbout(ArcAngle(endAngle), centre);
  // An end just clockwise of the start leaves a gap under two degrees: the arc covers nearly the
  // whole circle. An end just counter-clockwise of it is a short arc, and equal ends turn neither way.
  if (AngleBetween(centre, start, end) < kFullCircleGap && IsLeftTurn(start, centre, end))
    return std::make_unique<kCfWrap>(std::make_unique<cfCirc>(centre, radius));
  return std::make_unique<kLnWrap>(std::make_unique<olArc>(start, end, kCounterClockwiseArc, centre));
}

std::unique_ptr<kShape> MakeDxfCircle(const DxfRecord& record, double divisor)
{
  const SPoint centre = ObjectPoint(record, 10, 20, divisor);
  const int radius = CheckedRadius(record, centre, divisor);
  return std::make_unique<kCfWrap>(std::make_unique<cfCirc>(centre, radius));
}

std::unique_ptr<kShape> MakeDxfEllipse(const DxfRecord& record, double divisor)
{
  const SPoint centre = GroupPoint(record, 10, 20, divisor);
  // The axis end is relative to the centre: add in 64 bits and refuse an end past the int32 range.
  const std::int64_t endX = std::int64_t{centre.x} + GroupLogical(record, 11, divisor);
  const std::int64_t endY = std::int64_t{centre.y} + GroupLogical(record, 21, divisor);
  if (!FitsCoordinate(endX))
    RefuseGroup(record, 11);
  if (!FitsCoordinate(endY))
    RefuseGroup(record, 21);
  const SPoint end(static_cast<std::int32_t>(endX), static_cast<std::int32_t>(endY));
  const double ratio = GroupDouble(record, 40, 0.0);
  // The major axis is twice the centre's distance to the axis end; the minor axis is its share.
  const double major = 2.0 * std::hypot(double(end.x) - centre.x, double(end.y) - centre.y);
  const double minor = major * ratio;
  if (!(major > 0.0 && minor > 0.0))
    return nullptr;
  // The figure's box spans half of each axis either side of the centre: refuse a box past the range.
  if (!FitsCoordinate(major) || !FitsCoordinate(centre.x - major / 2) || !FitsCoordinate(centre.x + major / 2) ||
      !FitsCoordinate(centre.y - major / 2) || !FitsCoordinate(centre.y + major / 2))
    RefuseGroup(record, 11);
  if (!FitsCoordinate(minor))
    RefuseGroup(record, 40);
  auto ellipse = std::make_unique<cfEllip>(centre, RoundToInt(major), RoundToInt(minor));
  // The axis direction counter-clockwise from the positive x axis; a horizontal axis leaves 0.
  if (end.y != centre.y)
    ellipse->SetRotation(ReverseLineAngle(centre, end));
  return std::make_unique<kCfWrap>(std::move(ellipse));
}

std::unique_ptr<kShape> MakeDxfPolyline(const SPointArray& vertices, int flags)
{
  const std::ptrdiff_t count = vertices.GetSize();
  if (count < 2)
    return nullptr;
  if (count == 2)
    return std::make_unique<kLnWrap>(std::make_unique<olLn>(vertices.First(), vertices.GetAt(1)));
  if ((flags & 0xFF & 1) != 0)
    return std::make_unique<kCfWrap>(std::make_unique<cfPolyg>(vertices));
  return std::make_unique<kLnWrap>(std::make_unique<olPolyArc>(vertices));
}
