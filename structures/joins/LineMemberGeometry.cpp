/*
 * Computes a line member's bounds and side lines and paints its outline. LineBandBounds works from
 * a line and a width alone, whereas ExtendSide reads the member's properties through ExtensionOf
 * and changes only the side passed in. DrawSolidOutline takes four corners the caller has already
 * worked out.
 */
#include "structures/joins/LineMemberGeometry.h"

#include "core/base/StringHelpers.h"
#include "geometry/PointMath.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/kRect.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/shape/kShape.h"
#include "structures/walls/WallMath.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr WORD kSolidFill = 1;

double ExtensionOf(const kShape& member, WORD property)
{
  const double value = AtofClassic(member.Qry_Property(property));
  // An infinity or a NaN would spoil the end's coordinates, so either counts as no extension.
  return std::isfinite(value) ? value : 0.0;
}
}  // namespace

SRect LineBandBounds(const olLn& line, std::int32_t width)
{
  // The band's length in 64 bits: a line as long as the coordinate range plus the width passes the
  // int range; then held to that range.
  const std::int64_t length = std::int64_t{CeilLength(line.Qry_Length())} + width;
  const kRect band(line.Qry_MidPoint(), static_cast<std::int32_t>(std::min<std::int64_t>(length, 2147483647)), width,
                   ReverseLineAngle(line.Qry_Start(), line.Qry_End()));
  return band.Qry_BoundingRect();
}

void ExtendSide(const kShape& member, olLn& side, WORD atStart, WORD atEnd)
{
  // Equal ends give no direction to lengthen along.
  if (side.Qry_Start() == side.Qry_End())
    return;
  if (!member.Qry_Property(atStart).empty())
    side.ExtendStart(ExtensionOf(member, atStart));
  if (!member.Qry_Property(atEnd).empty())
    side.ExtendEnd(ExtensionOf(member, atEnd));
}

void DrawSolidOutline(SDC& dc, const kShape& member, const std::array<SPoint, 4>& outline)
{
  COLORREF colour = dc.Qry_PenColor();
  if (viColor line; member.Qry_Style().Qry_LineColor(line) && line.Qry_RGB() != viColor::kTransparent)
    colour = line.Qry_RGB();
  kStyle band;
  band.SetLinePattern(0);
  band.SetProfile(0);
  band.ClearFill();
  band.SetFill(colour, kSolidFill, 0);
  band.SetLineColor(colour, 0);
  kDCStateGuard guard(dc, band);
  dc.Polygon(outline.data(), outline.size());
  guard.Restore();
}
