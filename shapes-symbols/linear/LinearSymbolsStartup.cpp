/*
 * Fills three entries of the symbol services with functions that build line shadows and linear
 * symbols and turn on a line's dimensions. It starts from a copy of the installed services, so the
 * remaining entries stay as they were.
 */
#include "shapes-symbols/linear/LinearSymbolsStartup.h"

#include "drawing/layerservices/SymbolShapeServices.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/linear/kLnSymb.h"

void InstallLinearSymbols()
{
  SymbolShapeServices symbols = GetSymbolShapeServices();
  symbols.makeLineShadow = [](const kShape& line, std::int32_t offset) -> std::unique_ptr<kShape> {
    // Null for a shape that is not a line; the caller then gets no shadow.
    const kLnWrap* wrap = const_cast<kShape&>(line).Qry_AsLnWrap();
    return wrap != nullptr ? std::make_unique<kLnShadow>(*wrap, offset) : nullptr;
  };
  symbols.makeLineSymbol = [](std::vector<std::unique_ptr<kShape>> parts,
                              std::unique_ptr<outlineFigure> axis) -> std::unique_ptr<kShape> {
    return std::make_unique<kLnSymb>(std::move(parts), std::move(axis));
  };
  symbols.showDimensions = [](kShape& lineSymbol) {
    if (kLnWrap* wrap = lineSymbol.Qry_AsLnWrap())
      wrap->SetDimensionFlag(1);
  };
  SetSymbolShapeServices(std::move(symbols));
}
