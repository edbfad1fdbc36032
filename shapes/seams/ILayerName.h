#pragma once
// The name a layer goes by in its drawing's layer list. The layer class implements it beside kShape,
// so the list can find layers by name without knowing the layer class.

#include <string>

class ILayerName {
public:
  virtual ~ILayerName() = default;
  // The layer's own name text.
  virtual std::string GetLayerName() const = 0;
};
