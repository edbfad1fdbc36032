/*
 * Makes stripe figures through a maker kept in a slot that other code fills.
 */
#include "geometry/figures/outline/IStripeFigure.h"

#include "core/seams/module/ServiceSlot.h"
#include "geometry/figures/outline/outlineFigure.h"

#include <utility>

namespace {
ServiceSlot<StripeFigures> gStripeFigures;
}  // namespace

StripeFigures SetStripeFigures(StripeFigures services)
{
  return gStripeFigures.Exchange(std::move(services));
}

StripeFigures GetStripeFigures()
{
  return gStripeFigures.Get();
}

std::unique_ptr<outlineFigure> MakeStripeFigure(std::unique_ptr<outlineFigure> base)
{
  const StripeFigures figures = gStripeFigures.Get();
  // The base line was moved into this call, so without a maker it is destroyed here and the caller
  // does not get it back.
  return figures.make ? figures.make(std::move(base)) : nullptr;
}
