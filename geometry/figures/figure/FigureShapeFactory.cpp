/*
 * Keeps the installed shape makers in two slots and calls them to wrap a figure in a shape.
 * Installing swaps the slot's content, so a caller can later put the former maker back.
 */
#include "geometry/figures/figure/FigureShapeFactory.h"

#include "core/seams/module/ServiceSlot.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/outline/outlineFigure.h"

#include <utility>

namespace {
// One slot per installing subsystem, so that neither depends on the other's order.
ServiceSlot<LineShapeMaker> gLineShapeMaker;
ServiceSlot<ClosedShapeMakers> gClosedShapeMakers;
}  // namespace

LineShapeMaker InstallLineShapeMaker(LineShapeMaker maker)
{
  return gLineShapeMaker.Exchange(std::move(maker));
}

LineShapeMaker GetLineShapeMaker()
{
  return gLineShapeMaker.Get();
}

ClosedShapeMakers InstallClosedShapeMakers(ClosedShapeMakers makers)
{
  return gClosedShapeMakers.Exchange(std::move(makers));
}

ClosedShapeMakers GetClosedShapeMakers()
{
  return gClosedShapeMakers.Get();
}

std::unique_ptr<CObject> MakeLineShapeOf(std::unique_ptr<outlineFigure> figure)
{
  // The local makes sure that the maker tested is the maker called, even if the slot changes in
  // between.
  const LineShapeMaker maker = gLineShapeMaker.Get();
  return maker ? maker(std::move(figure)) : nullptr;
}

std::unique_ptr<CObject> MakePointMarker(std::unique_ptr<closedFigure> figure)
{
  const ClosedShapeMakers makers = gClosedShapeMakers.Get();
  // The set may be installed with this member empty, and calling an empty std::function throws.
  // The figure is then destroyed with the parameter.
  return makers.pointMarker ? makers.pointMarker(std::move(figure)) : nullptr;
}
