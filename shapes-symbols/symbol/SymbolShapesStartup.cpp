#include "shapes-symbols/symbol/SymbolShapesStartup.h"

#include "drawing/layers/SymbolShapeServices.h"
#include "drawing/layers/ToolShapeServices.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/seams/SymbolMakerServices.h"

#include <algorithm>

void InstallSymbolShapes()
{
  SymbolMakerServices maker = g_symbolMaker.Get();
  maker.makeSymbol = [](std::vector<std::unique_ptr<kShape>> members) -> std::unique_ptr<kShape> {
    if (std::none_of(members.begin(), members.end(), [](const auto& member) { return member != nullptr; }))
      return nullptr;
    return std::make_unique<kRSymb>(members);
  };
  g_symbolMaker.Set(std::move(maker));

  SymbolShapeServices symbols = GetSymbolShapeServices();
  symbols.makeGroupOfCopies = [](const kShapeColl& shapes, int labelPosition) -> std::unique_ptr<kShape> {
    return std::make_unique<kRSymb>(shapes, labelPosition);
  };
  symbols.recordLineWidths = [](kShape& group, const kDgmScale& scale) {
    if (auto* symbol = dynamic_cast<kRSymb*>(&group))
      symbol->Exec_InitLineWidthMemory(scale);
  };
  symbols.fillWhite = [](kShape& group) {
    if (auto* symbol = dynamic_cast<kRSymb*>(&group))
      symbol->Exec_OutlineOnly();
  };
  SetSymbolShapeServices(std::move(symbols));

  ToolShapeServices tools = g_toolShapes.Get();
  tools.makeSymbolOf = [](std::unique_ptr<kShape> shape) -> std::unique_ptr<kShape> {
    return shape ? std::make_unique<kRSymb>(std::move(shape)) : nullptr;
  };
  g_toolShapes.Set(std::move(tools));
}
