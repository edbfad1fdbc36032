#include "shapes/collections/ceColl.h"

#include "geometry/figures/outline/olLn.h"
#include "shapes/seams/IJoinLine.h"

#include <cmath>
#include <cstdint>

namespace {
const JoinKind kWireJoin{ceColl::kFlagSet,
                         ceColl::kStartJoined,
                         ceColl::kEndJoined,
                         false,
                         ceColl::kStartHost,
                         ceColl::kEndHost,
                         {ceColl::kStartHost, ceColl::kEndHost}};
}  // namespace

ceColl::ceColl() : kJoinColl(kWireJoin) {}

void ceColl::Draw(SDC& dc, kShape& circuit)
{
  DrawMembers(dc, circuit);
}

SPoint TurnedAbout(const SPoint& point, double angle, const SPoint& centre)
{
  if (angle == 0.0)
    return point;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // The offset from the centre, in 64 bits so that no difference of coordinates overflows.
  const auto dx = static_cast<double>(std::int64_t{point.x} - centre.x);
  const auto dy = static_cast<double>(std::int64_t{point.y} - centre.y);
  // The offset turned counter-clockwise, each part rounded half away from zero (std::llround); the
  // parts stay within twice the coordinate range, far inside 64 bits.
  const std::int64_t tx = std::llround(c * dx - s * dy);
  const std::int64_t ty = std::llround(s * dx + c * dy);
  // Back onto the centre, held to the coordinate range.
  return SPoint(SaturateCoordinate(centre.x + tx), SaturateCoordinate(centre.y + ty));
}

SPoint ceColl::Qry_UnrotatedPoint(const SPoint& point, double angle) const
{
  return TurnedAbout(point, -angle, LineBounds().Qry_Center());
}

void ceColl::TurnReferenceLines(const std::vector<Line>& lines, double angle)
{
  // Every world line turns about the one centre of the wires' local bounds.
  const SPoint centre = LineBounds().Qry_Center();
  for (const Line& line : lines) {
    const olLn& local = line.line->Qry_CentreLine();
    line.line->SetReferenceLine(
        olLn(TurnedAbout(local.Qry_Start(), angle, centre), TurnedAbout(local.Qry_End(), angle, centre)));
  }
}
