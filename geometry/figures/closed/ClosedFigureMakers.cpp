#include "geometry/figures/closed/ClosedFigureMakers.h"

#include "geometry/figures/closed/closedFigure.h"

std::unique_ptr<closedFigure> MakePolygonThrough(const SPointArray& points)
{
  const ClosedFigureMakers makers = g_closedFigureMakers.Get();
  return makers.polygon ? makers.polygon(points) : nullptr;
}

std::unique_ptr<closedFigure> MakePolygonAlong(const olPolyArc& path)
{
  const ClosedFigureMakers makers = g_closedFigureMakers.Get();
  return makers.polygonFromPath ? makers.polygonFromPath(path) : nullptr;
}
