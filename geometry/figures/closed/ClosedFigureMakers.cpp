/*
 * Lets closed figures create other kinds without including them: each group of makers sits in its
 * own slot, the setters swap a group in and hand back the old one, and the Make functions call
 * through whatever is installed.
 */
#include "geometry/figures/closed/ClosedFigureMakers.h"

#include "core/seams/module/ServiceSlot.h"
#include "geometry/figures/closed/closedFigure.h"

#include <utility>

namespace {
ServiceSlot<RectEllipseMakers> gRectEllipseMakers;
ServiceSlot<PolygonMakers> gPolygonMakers;
}  // namespace

RectEllipseMakers SetRectEllipseMakers(RectEllipseMakers makers)
{
  return gRectEllipseMakers.Exchange(std::move(makers));
}

PolygonMakers SetPolygonMakers(PolygonMakers makers)
{
  return gPolygonMakers.Exchange(std::move(makers));
}

RectEllipseMakers GetRectEllipseMakers()
{
  return gRectEllipseMakers.Get();
}

PolygonMakers GetPolygonMakers()
{
  return gPolygonMakers.Get();
}

std::unique_ptr<closedFigure> MakeRectFigure(const kRect& rect)
{
  // The makers are held in a local for the test and the call. An empty std::function would throw
  // when called, so a missing maker is turned into null here.
  const RectEllipseMakers makers = gRectEllipseMakers.Get();
  return makers.rect ? makers.rect(rect) : nullptr;
}

std::unique_ptr<closedFigure> MakeEllipseFigure(const kRect& rect)
{
  const RectEllipseMakers makers = gRectEllipseMakers.Get();
  return makers.ellipse ? makers.ellipse(rect) : nullptr;
}

std::unique_ptr<closedFigure> MakePolygonThrough(const SPointArray& points)
{
  const PolygonMakers makers = gPolygonMakers.Get();
  return makers.polygon ? makers.polygon(points) : nullptr;
}

std::unique_ptr<closedFigure> MakePolygonAlong(const olPolyArc& path)
{
  const PolygonMakers makers = gPolygonMakers.Get();
  return makers.polygonFromPath ? makers.polygonFromPath(path) : nullptr;
}
