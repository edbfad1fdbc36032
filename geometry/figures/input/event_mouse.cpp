/*
 * Pulls a mouse event's point onto nearby anchors, targets or single coordinates. DeviceOffset
 * supplies the distances, so the reach stays the same on screen at any zoom, while the point
 * itself is kept in world units. The two snap flags link the calls: the first snap to claim an
 * axis wins, so the order in which a handler tries its candidates matters.
 */
#include "geometry/figures/input/event_mouse.h"

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <cmath>

namespace {
constexpr double kSnapPixels = 4.0;
// 2 and 178 degrees.
constexpr double kAxisAngle = 0.03490658503988659;
constexpr double kNearStraightAngle = 3.106686068549907;
}  // namespace

void event_mouse::DeviceOffset(const SPoint& from, const SPoint& to, double& dx, double& dy) const
{
  if (context == nullptr) {
    dx = static_cast<double>(to.x) - from.x;
    dy = static_cast<double>(to.y) - from.y;
    return;
  }
  const FigureDrawContext& dc = context->Qry_DC();
  const POINT a = dc.WorldToDevice(to);
  const POINT b = dc.WorldToDevice(from);
  dx = static_cast<double>(a.x) - b.x;
  dy = static_cast<double>(a.y) - b.y;
}

void event_mouse::SetSnapPoint(const SPoint& snapped)
{
  point = snapped;
  xSnapped = true;
  ySnapped = true;
}

void event_mouse::SnapToAxis(const SPoint& anchorPoint)
{
  if (xSnapped && ySnapped)
    return;
  const bool xWasClear = !xSnapped;
  const bool yWasClear = !ySnapped;
  double dx = 0.0;
  double dy = 0.0;
  DeviceOffset(anchorPoint, point, dx, dy);
  // The limit is strict: 3 pixels off snaps, 4 does not.
  if (!xSnapped && std::fabs(dx) < kSnapPixels) {
    point.x = anchorPoint.x;
  } else if (!ySnapped && std::fabs(dy) < kSnapPixels) {
    point.y = anchorPoint.y;
  } else {
    // The direction from the point to the anchor, folded into [0, pi]; the device's y turned
    // downwards mirrors it, which keeps its distance to the axes.
    double direction = LineAngle(SPoint(0, 0), SPoint(RoundToInt(-dx), RoundToInt(-dy)));
    // Opposite directions count as one line: 181 degrees becomes 1 and so passes as horizontal.
    if (direction > kPi)
      direction -= kPi;
    // Far from the anchor the angle reaches beyond the pixel test: 6 pixels off at 200 across is
    // about 0.03 radians, under 0.0349, so y still snaps.
    if (!xSnapped && std::fabs(direction - kPi / 2.0) < kAxisAngle)
      point.x = anchorPoint.x;
    else if (!ySnapped && (direction < kAxisAngle || direction > kNearStraightAngle))
      point.y = anchorPoint.y;
  }
  // With the anchor at (100, 100), a point at (102, 100) moves to x 100; its y already matches, so
  // both flags end up set.
  if (xWasClear)
    xSnapped = point.x == anchorPoint.x;
  if (yWasClear)
    ySnapped = point.y == anchorPoint.y;
}

void event_mouse::SnapToAxisRotated(const SPoint& anchorPoint, double angle)
{
  if (point == anchorPoint)
    return;
  const SPoint unrotated = point;
  point.RotateAbout(kFullTurn - angle, anchorPoint);
  const SPoint rotated = point;
  SnapToAxis(anchorPoint);
  // Turning there and back need not land exactly on the starting point, so an unmoved point is
  // restored from the saved copy.
  if (point == rotated)
    point = unrotated;
  else
    point.RotateAbout(angle, anchorPoint);
}

bool event_mouse::SnapToPoint(const SPoint& target)
{
  if (xSnapped || ySnapped)
    return false;
  double dx = 0.0;
  double dy = 0.0;
  DeviceOffset(target, point, dx, dy);
  if (std::fabs(dx) >= kSnapPixels || std::fabs(dy) >= kSnapPixels)
    return false;
  SetSnapPoint(target);
  return true;
}

void event_mouse::SnapToX(std::int32_t candidate)
{
  if (xSnapped)
    return;
  double dx = 0.0;
  double dy = 0.0;
  // Both ends share the same y, so the offset measures the change in x alone.
  DeviceOffset(point, SPoint(candidate, point.y), dx, dy);
  if (std::fabs(dx) >= kSnapPixels)
    return;
  point.x = candidate;
  xSnapped = true;
}

void event_mouse::SnapToY(std::int32_t candidate)
{
  if (ySnapped)
    return;
  double dx = 0.0;
  double dy = 0.0;
  DeviceOffset(point, SPoint(point.x, candidate), dx, dy);
  if (std::fabs(dy) >= kSnapPixels)
    return;
  point.y = candidate;
  ySnapped = true;
}
