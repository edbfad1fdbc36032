/*
 * Makes kArtic the maker of articulated symbols by reading the current services, replacing only
 * makeArticulated and storing the set back.
 */
#include "shapes-symbols/artic/ArticShapesStartup.h"

#include "drawing/layerservices/SymbolShapeServices.h"
#include "shapes-symbols/artic/kArtic.h"

void InstallArticulatedSymbols()
{
  SymbolShapeServices symbols = GetSymbolShapeServices();
  symbols.makeArticulated = [](std::vector<std::unique_ptr<kShape>> parts) -> std::unique_ptr<kShape> {
    // Passed as an lvalue because the constructor takes the list by reference and empties it.
    return std::make_unique<kArtic>(parts);
  };
  SetSymbolShapeServices(std::move(symbols));
}
