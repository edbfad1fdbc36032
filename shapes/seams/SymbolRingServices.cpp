/*
 * Keeps two file-local slots of callbacks, one for the symbol dictionary and one for building
 * drawing symbols, and forwards ring requests through them. Each setter swaps in a whole set and
 * hands back the former one, so a caller can put it back later. The forwarding functions answer
 * null while their callback is not installed.
 */
#include "shapes/seams/SymbolRingServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {
ServiceSlot<DrawingSymbolServices> gDrawingSymbols;
ServiceSlot<SymbolDictionaryServices> gSymbolDictionary;
}  // namespace

DrawingSymbolServices SetDrawingSymbolServices(DrawingSymbolServices services)
{
  return gDrawingSymbols.Exchange(std::move(services));
}

DrawingSymbolServices GetDrawingSymbolServices()
{
  return gDrawingSymbols.Get();
}

SymbolDictionaryServices SetSymbolDictionaryServices(SymbolDictionaryServices services)
{
  return gSymbolDictionary.Exchange(std::move(services));
}

SymbolDictionaryServices GetSymbolDictionaryServices()
{
  return gSymbolDictionary.Get();
}

std::shared_ptr<ISymbolRingInfo> LookUpRingSymbol(const std::string& symbolPath)
{
  // The test and the call use this one local copy, so both see the same callback; calling an empty
  // std::function would throw std::bad_function_call.
  const SymbolDictionaryServices services = gSymbolDictionary.Get();
  return services.lookup ? services.lookup(symbolPath) : nullptr;
}

std::shared_ptr<ICasebookDocument> OpenRingSymbolDocument(const ISymbolRingInfo& symbol, std::string& message)
{
  const SymbolDictionaryServices services = gSymbolDictionary.Get();
  return services.openDocument ? services.openDocument(symbol, message) : nullptr;
}

bool CanMakeDrawingSymbol()
{
  return static_cast<bool>(gDrawingSymbols.Get().makeSymbol);
}

std::unique_ptr<kShape> MakeDrawingSymbol(IDrawing& drawing, const kDgmScale& scale)
{
  const DrawingSymbolServices services = gDrawingSymbols.Get();
  return services.makeSymbol ? services.makeSymbol(drawing, scale) : nullptr;
}
