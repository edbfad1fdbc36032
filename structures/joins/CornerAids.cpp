#include "structures/joins/CornerAids.h"

#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/styles/ksDrawTracker.h"
#include "structures/walls/WallMath.h"

#include <cstdlib>

namespace {
bool Horizontal(const olLn& line)
{
  return line.Qry_Start().y == line.Qry_End().y;
}
bool Vertical(const olLn& line)
{
  return line.Qry_Start().x == line.Qry_End().x;
}
// Whether the distance lies within the reach: below it, or at it when inclusive.
bool Within(double distance, std::int64_t reach, bool inclusive)
{
  return distance < static_cast<double>(reach) || (inclusive && distance == static_cast<double>(reach));
}
}  // namespace

CornerAid FindCornerAid(const std::vector<olLn>& lines, const SPoint& point, const CornerAidReach& reach)
{
  if (lines.empty())
    return {CornerAid::kNone, point};
  const olLn& first = lines.front();
  const olLn& last = lines.back();
  const SPoint firstStart = first.Qry_Start();
  // 1. Closing: the first line's start is near and the first and last lines meet square.
  if (lines.size() > 2 && Within(SPoint::Distance(point, firstStart), reach.snap, reach.inclusive)) {
    if (Horizontal(first) && Vertical(last))
      return {CornerAid::kClosing, SPoint(point.x, firstStart.y)};
    if (Vertical(first) && Horizontal(last))
      return {CornerAid::kClosing, SPoint(firstStart.x, point.y)};
  }
  // 2. Mirroring: the last line ends where the line three back starts, moved by twice the gap
  //    between the middles of the lines two and four back (64 bits).
  if (lines.size() >= 4) {
    const olLn& w2 = lines[lines.size() - 2];
    const olLn& w3 = lines[lines.size() - 3];
    const olLn& w4 = lines[lines.size() - 4];
    SPoint target = w4.Qry_Start();
    const auto dx = static_cast<double>(std::llabs(std::int64_t{point.x} - w3.Qry_Start().x));
    const auto dy = static_cast<double>(std::llabs(std::int64_t{point.y} - w3.Qry_Start().y));
    if (Within(dx, reach.half, reach.inclusive) && Vertical(w2) && Vertical(w4)) {
      target.y = SaturateCoordinate(target.y + 2 * (std::int64_t{w2.Qry_MidPoint().y} - w4.Qry_MidPoint().y));
      return {CornerAid::kMirror, target};
    }
    if (Within(dy, reach.half, reach.inclusive) && Horizontal(w2) && Horizontal(w4)) {
      target.x = SaturateCoordinate(target.x + 2 * (std::int64_t{w2.Qry_MidPoint().x} - w4.Qry_MidPoint().x));
      return {CornerAid::kMirror, target};
    }
  }
  // 3. Lining up with the first line's start, once the last line is longer than C.
  if (last.Qry_Length() > static_cast<double>(reach.snap)) {
    const SPoint lastStart = last.Qry_Start();
    if (Horizontal(last) && Horizontal(first) &&
        Within(static_cast<double>(std::llabs(std::int64_t{point.x} - firstStart.x)), reach.half, reach.inclusive))
      return {CornerAid::kAlign, SPoint(firstStart.x, lastStart.y)};
    if (Vertical(last) && Vertical(first) &&
        Within(static_cast<double>(std::llabs(std::int64_t{point.y} - firstStart.y)), reach.half, reach.inclusive))
      return {CornerAid::kAlign, SPoint(lastStart.x, firstStart.y)};
  }
  return {CornerAid::kNone, point};
}

void PressCorner(ksDrawTracker& tracker, kDrawWndContext* context, const SPoint& point)
{
  if (tracker.Qry_IsActive()) {
    tracker.SetStart(point);
    return;
  }
  tracker.Start(point);
  if (context != nullptr)
    context->CaptureMouse();
}
