#include "browser/svg/StreetSvg.h"
#include "browser/svg/SvgStyleAttributes.h"
#include "geometry/PointMath.h"
#include "geometry/SPoint.h"
#include "geometry/figures/outline/olArc.h"
#include "markup/XmlCursor.h"
#include "streets/curbs/kCrbRet.h"

#include <cmath>
#include <string>

namespace {

std::string PointText(const SPoint& point)
{
  return std::to_string(point.x) + "," + std::to_string(point.y);
}

}  // namespace

void WriteCurbReturnProxySvg(const kCrbRet& curbReturn, XmlCursor& svg, bool flag)
{
  if (!flag)
    return;
  // The width of the painted curb: none while the style's profile is switched off.
  const int width = curbReturn.Qry_EffectiveProfile();
  const SPoint& start = curbReturn.Qry_Side(1).point;
  const SPoint& end = curbReturn.Qry_Side(2).point;
  const SPoint& corner = curbReturn.Qry_Apex();
  const SPoint& centre = curbReturn.Qry_ArcCentre();
  // A circular arc only where the centre is its own point and the two radii agree within a quarter of
  // the width; otherwise the corner is the control point of a quadratic curve.
  const bool circular =
      !(centre == corner) && std::fabs(SPoint::Distance(centre, start) - SPoint::Distance(centre, end)) < 0.25 * width;
  if (circular) {
    const std::uint8_t turn = IsLeftTurn(start, corner, end) ? olArc::kCounterClockwise : olArc::kClockwise;
    olArc(start, end, turn, centre).SvgWrite(svg, 0, true);
  } else {
    svg.AddElement("path");
    svg.SetAttribute("d", "M" + PointText(start) + " Q" + PointText(corner) + " " + PointText(end));
    svg.SetAttribute("fill", "none");
  }
  svg.SetAttribute("data-zarnikproxy", "curbreturn");
  SvgWriteStyle(svg, curbReturn.Qry_Style());
  svg.SetAttribute("stroke-width", std::to_string(width));
}
