#pragma once
// Making a symbol of several shapes, which the symbol shapes' subsystem registers at start-up.
// Exploding a shape group of several copies hands them over through it; until it is registered no
// symbol is made.

#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>
#include <vector>

class kShape;

struct SymbolMakerServices {
  // A new symbol holding the shapes, in this order; null when none can be made.
  std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> members)> makeSymbol;
};

inline ServiceSlot<SymbolMakerServices> g_symbolMaker;
