#include "structures/openings/SlidingPanels.h"

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr std::int32_t kPanelFullyOpen = 100;
}  // namespace

cfRect SlidPanelRect(const olLn& line, std::int32_t thickness, int panel, std::int32_t percent, SPoint& offset)
{
  // The closed panel: along its line, as thick as the door.
  cfRect rect(line.Qry_MidPoint(), RoundToInt(line.Qry_Length()), thickness,
              ReverseLineAngle(line.Qry_Start(), line.Qry_End()));
  const std::int64_t width = rect.Qry_Width();
  if (panel == 1) {
    // Towards the end by the share of the width, in whole units.
    const auto d = static_cast<double>(std::llabs(width * percent / kPanelFullyOpen));
    const SPoint to = line.Qry_PointAtDistance(d);
    offset = SPoint(to.x - line.Qry_Start().x, to.y - line.Qry_Start().y);
  } else {
    // d is 0 or negative: the point past the end by |d|, back to the end, slides towards the start.
    const auto d = static_cast<double>(width * percent / kPanelFullyOpen);
    const SPoint from = line.Qry_PointAtDistanceFromEnd(d);
    offset = SPoint(line.Qry_End().x - from.x, line.Qry_End().y - from.y);
  }
  rect.Exec_Offset(offset.x, offset.y);
  return rect;
}

PanelReach Qry_PanelReach(const olLn& line, const SPoint& point)
{
  PanelReach reach;
  reach.length = static_cast<std::int32_t>(line.Qry_Length());
  // The distance from the segment, truncated, is the leg square to the line.
  const double p = std::trunc(DistancePointToSegment(point, line.Qry_Start(), line.Qry_End()));
  const double toStart = SPoint::Distance(point, line.Qry_Start());
  const double toEnd = SPoint::Distance(point, line.Qry_End());
  reach.fromStart = std::sqrt(std::max(0.0, toStart * toStart - p * p));
  reach.fromEnd = std::sqrt(std::max(0.0, toEnd * toEnd - p * p));
  return reach;
}

std::int32_t PanelPercent(std::int32_t along, std::int32_t length, bool second, bool roundUp)
{
  // Single precision, as the share is worked out.
  const float share = static_cast<float>(along) / static_cast<float>(length) * 100.0F;
  const auto percent = static_cast<std::int32_t>(roundUp ? std::ceil(share) : std::trunc(share));
  return second ? std::max(-percent, -kPanelFullyOpen) : std::min(percent, kPanelFullyOpen);
}
