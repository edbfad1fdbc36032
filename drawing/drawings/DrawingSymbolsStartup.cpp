/*
 * Reads the symbol services, replaces their symbol factory and stores the set back, which keeps
 * the other services.
 */
#include "drawing/drawings/DrawingSymbolsStartup.h"

#include "drawing/drawings/kDrawing.h"
#include "shapes/seams/SymbolRingServices.h"

void InstallDrawingSymbols()
{
  DrawingSymbolServices services = GetDrawingSymbolServices();
  services.makeSymbol = [](IDrawing& drawing, const kDgmScale& scale) -> std::unique_ptr<kShape> {
    auto* made = dynamic_cast<kDrawing*>(&drawing);
    // An IDrawing that is not a kDrawing yields no symbol.
    if (made == nullptr)
      return nullptr;
    made->Exec_SetScale(scale);
    return made->Exec_MakeSymbol(scale);
  };
  SetDrawingSymbolServices(std::move(services));
}
