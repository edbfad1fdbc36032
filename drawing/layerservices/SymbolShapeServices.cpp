/*
 * Holds the symbol callbacks as one set, handed out by value; callers test each before use, as an
 * empty std::function throws.
 */
#include "drawing/layerservices/SymbolShapeServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<SymbolShapeServices> gSymbolShapeServices;
}  // namespace

SymbolShapeServices SetSymbolShapeServices(SymbolShapeServices services)
{
  return gSymbolShapeServices.Exchange(std::move(services));
}

SymbolShapeServices GetSymbolShapeServices()
{
  return gSymbolShapeServices.Get();
}
