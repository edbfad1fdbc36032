/*
 * Builds the inscribed and circumscribed ellipses of a rotated rectangle, the second by passing a
 * resized rectangle to the first, and plugs the concrete figure classes into the closed-figure
 * conversions as maker callbacks.
 */
#include "geometry/figures/closed/kRectEllipses.h"

#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/kRect.h"

std::unique_ptr<cfEllip> EllipseInside(const kRect& rect)
{
  return std::make_unique<cfEllip>(rect);
}

std::unique_ptr<cfEllip> CircumscribedEllipse(const kRect& rect)
{
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!rect.Qry_CircumscribedEllipseSize(width, height))
    return nullptr;
  return EllipseInside(kRect(rect.Qry_Center(), width, height, rect.Qry_Rotation()));
}

void RegisterClosedFigureKinds()
{
  RectEllipseMakers makers;
  makers.rect = [](const kRect& rect) -> std::unique_ptr<closedFigure> { return std::make_unique<cfRect>(rect); };
  makers.ellipse = [](const kRect& rect) -> std::unique_ptr<closedFigure> { return EllipseInside(rect); };
  SetRectEllipseMakers(std::move(makers));
  // A polygon maker installed earlier is kept, so calling this again does not replace it.
  if (!GetPolygonMakers().polygon)
    cfPolyg::Register();
}
