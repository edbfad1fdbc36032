#pragma once
// Making a symbol of several shapes, which the symbol shapes' subsystem registers at start-up.
// Exploding a shape group of several copies hands them over through it; until it is registered no
// symbol is made.

#include <functional>
#include <memory>
#include <vector>

class kShape;

struct SymbolMakerServices {
  // A new symbol holding the shapes, in this order; null when none can be made.
  std::function<std::unique_ptr<kShape>(std::vector<std::unique_ptr<kShape>> members)> makeSymbol;
};

// Installs the services and returns the ones they replace.
SymbolMakerServices SetSymbolMakerServices(SymbolMakerServices services);
// The installed services; empty while none are.
SymbolMakerServices GetSymbolMakerServices();
// Whether a symbol maker is installed.
bool CanMakeSymbolOfShapes();
// A new symbol holding the shapes in their order; null when none can be made or no maker is installed.
std::unique_ptr<kShape> MakeSymbolOfShapes(std::vector<std::unique_ptr<kShape>> members);
