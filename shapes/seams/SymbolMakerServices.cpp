/*
 * Builds one symbol from several shapes through the installed maker, or returns null without one.
 */
#include "shapes/seams/SymbolMakerServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {
ServiceSlot<SymbolMakerServices> gSymbolMaker;
}  // namespace

SymbolMakerServices SetSymbolMakerServices(SymbolMakerServices services)
{
  return gSymbolMaker.Exchange(std::move(services));
}

SymbolMakerServices GetSymbolMakerServices()
{
  return gSymbolMaker.Get();
}

bool CanMakeSymbolOfShapes()
{
  return static_cast<bool>(gSymbolMaker.Get().makeSymbol);
}

std::unique_ptr<kShape> MakeSymbolOfShapes(std::vector<std::unique_ptr<kShape>> members)
{
  const SymbolMakerServices services = gSymbolMaker.Get();
  // With no maker the shapes are destroyed on return, so ask CanMakeSymbolOfShapes before handing
  // over shapes that must survive.
  return services.makeSymbol ? services.makeSymbol(std::move(members)) : nullptr;
}
