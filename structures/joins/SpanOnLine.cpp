#include "structures/joins/SpanOnLine.h"

#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/dc/SDC.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/walls/WallMath.h"

#include <algorithm>
#include <cmath>

double ClampedSpanPosition(double requested, double current, double spanLength, double lineLength)
{
  // m: a third of the span's length as a fraction of the line; 0 on a line without length.
  const double m = lineLength > 0.0 ? (spanLength / 3.0) / lineLength : 0.0;
  // A span too long to keep m from both ends sits in the middle; else the request is clamped.
  if (m > 1.0 - m)
    return 0.5;
  return std::isnan(requested) ? current : std::clamp(requested, m, 1.0 - m);
}

double ClampedSpanLength(double requested, double current, double position, double lineLength)
{
  // Twice the distance from the centre to the nearer end of the line.
  const double room = 2.0 * lineLength * std::min(position, 1.0 - position);
  return std::isnan(requested) ? current : std::min(requested, room);
}

olLn SpanOf(const olLn& line, double position, double spanLength)
{
  // The centre's distance from the start, then half the length to either side of it.
  const double centre = position * line.Qry_Length();
  return olLn(line.Qry_PointAtDistance(centre - spanLength / 2.0), line.Qry_PointAtDistance(centre + spanLength / 2.0));
}

cfRect SpanBand(const olLn& span, double spanLength, std::int32_t width)
{
  return cfRect(span.Qry_MidPoint(), CeilLength(spanLength), width, ReverseLineAngle(span.Qry_Start(), span.Qry_End()));
}

cfRect GrownTrackBand(cfRect band, SDC& dc)
{
  // Four device pixels rounded up to whole units, in 64 bits, added to both sides and held to the
  // coordinate range.
  const auto margin = 4 * static_cast<std::int64_t>(CeilLength(dc.Qry_WorldUnitsPerPixel()));
  band.SetWidth(static_cast<std::int32_t>(std::min<std::int64_t>(band.Qry_Width() + margin, 2147483647)));
  band.SetHeight(static_cast<std::int32_t>(std::min<std::int64_t>(band.Qry_Height() + margin, 2147483647)));
  return band;
}

double TransformedSpanLength(double spanLength, const SMatrix& matrix)
{
  olLn probe(SPoint(0, 0), SPoint(RoundedLength(spanLength), 0));
  probe.Exec_Transform(matrix);
  return probe.Qry_Length();
}

double SpanGrabOffset(const olLn& span, const SPoint& point)
{
  // The point's foot on the span and its distance to the middle, signed by the nearer end.
  const SPoint foot = span.Qry_Projection(point);
  const double d = SPoint::Distance(foot, span.Qry_MidPoint());
  return SquaredPointDistance(foot, span.Qry_Start()) < SquaredPointDistance(foot, span.Qry_End()) ? d : -d;
}

double NudgedSpanPosition(const olLn& line, double position, const SPoint& delta)
{
  // The step as a fraction of the line: the larger of the two parts, only one of which is set.
  const double r =
      std::max(std::abs(static_cast<double>(delta.x)), std::abs(static_cast<double>(delta.y))) / line.Qry_Length();
  // The line's midpoint moved by the delta: nearer the start moves back, else (also at an equal
  // distance) forward.
  SPoint moved = line.Qry_MidPoint();
  moved.Offset(delta);
  const bool nearerStart = SquaredPointDistance(moved, line.Qry_Start()) < SquaredPointDistance(moved, line.Qry_End());
  return nearerStart ? position - r : position + r;
}

double DraggedSpanPosition(const olLn& line, const SPoint& point, double grabOffset, double spanLength)
{
  const double length = line.Qry_Length();
  // The pointer's distance along the line, exactly 0 or the length at the ends.
  const SPoint foot = line.Qry_Projection(point);
  double along = line.Qry_DistanceFromStart(point);
  if (foot == line.Qry_Start())
    along = 0.0;
  else if (foot == line.Qry_End())
    along = length;
  // The centre keeps the grab's distance, a third of the span's length from either end.
  const double low = (spanLength / 3.0) / length;
  const double high = (length - spanLength / 3.0) / length;
  const double p = (along + grabOffset) / length;
  // std::clamp needs low <= high; the position's own clamp puts a too long span in the middle anyway.
  return low <= high ? std::clamp(p, low, high) : 0.5;
}

olLn SpanAboutPoint(const olLn& line, const SPoint& point, double length)
{
  const double d = line.Qry_DistanceFromStart(point);
  const double half = static_cast<double>(static_cast<std::int64_t>(length) / 2);
  return olLn(line.Qry_PointAtDistance(std::max(0.0, d - half)),
              line.Qry_PointAtDistance(std::min(line.Qry_Length(), d + half)));
}

std::unique_ptr<kShape> SpanDropPreview(const olLn& span, double tolerance)
{
  std::vector<std::unique_ptr<kShape>> sides;
  for (const double offset : {tolerance, -tolerance})
    sides.push_back(std::make_unique<kLnWrap>(std::make_unique<olLn>(
        span.Qry_PerpendicularPoint(span.Qry_Start(), offset), span.Qry_PerpendicularPoint(span.Qry_End(), offset))));
  auto preview = std::make_unique<kRSymb>(sides);
  preview->Qry_Style().SetProfile(static_cast<WORD>(static_cast<std::int32_t>(tolerance)));
  return preview;
}
