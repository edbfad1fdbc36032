/*
 * Pulls the event's point onto anchors, targets and single coordinates that lie near it on screen.
 * Distances go through DeviceOffset, so with a window the pull is measured in pixels whatever the
 * scale. The two snap flags link the methods: SnapToPoint gives way to either flag, SnapToX and
 * SnapToY to their own, SnapToAxis only to both, and SetSnapPoint to none. The order of calls
 * therefore decides which snap wins.
 */
#include "geometry/figures/event_mouse.h"

#include "core/base/MathUtil.h"
#include "geometry/figures/FigureDrawContext.h"
#include "geometry/figures/kDrawWndContext.h"

#include <cmath>

namespace {
constexpr double kAxisPixels = 3.0;
constexpr double kPointPixels = 4.0;
constexpr double kAxisAngle = 0.03490658503988659;
}  // namespace

void event_mouse::DeviceOffset(const SPoint& from, const SPoint& to, double& dx, double& dy) const
{
  if (context == nullptr) {
    // Converting the first operand makes the subtraction run in double, so points far apart cannot
    // overflow the integer range.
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
  double dx = 0.0;
  double dy = 0.0;
  DeviceOffset(anchorPoint, point, dx, dy);
  if (std::fabs(dx) <= kAxisPixels) {
    point.x = anchorPoint.x;
    xSnapped = true;
    return;
  }
  if (std::fabs(dy) <= kAxisPixels) {
    point.y = anchorPoint.y;
    ySnapped = true;
    return;
  }
  // Absolute offsets fold the four quadrants into 0 to pi/2, so one angle serves both tests. With
  // dx = 200 and dy = 5 it is about 0.025, under the limit of 0.0349, so y is aligned although 5
  // pixels failed the distance test above.
  const double fromHorizontal = std::atan2(std::fabs(dy), std::fabs(dx));
  if (fromHorizontal <= kAxisAngle) {
    point.y = anchorPoint.y;
    ySnapped = true;
  } else if (kPi / 2.0 - fromHorizontal <= kAxisAngle) {
    point.x = anchorPoint.x;
    xSnapped = true;
  }
}

bool event_mouse::SnapToPoint(const SPoint& target)
{
  if (xSnapped || ySnapped)
    return false;
  double dx = 0.0;
  double dy = 0.0;
  DeviceOffset(target, point, dx, dy);
  // The limit itself is excluded: with whole device pixels, an offset of 3 snaps and 4 does not.
  if (std::fabs(dx) >= kPointPixels || std::fabs(dy) >= kPointPixels)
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
  // The candidate borrows the point's own y because the conversion needs a whole point; only dx is
  // then judged.
  DeviceOffset(point, SPoint(candidate, point.y), dx, dy);
  if (std::fabs(dx) >= kPointPixels)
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
  if (std::fabs(dy) >= kPointPixels)
    return;
  point.y = candidate;
  ySnapped = true;
}
