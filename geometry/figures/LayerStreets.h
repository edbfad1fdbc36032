#pragma once
// How a figure finds the streets of a layer. The street subsystem registers the lookup at start-up;
// until then a layer has no streets.

#include "core/seams/ServiceSlot.h"

#include <functional>
#include <vector>

class CObject;
class ICrossedStreet;

struct LayerStreets {
  // The street shapes of the layer in the layer's order; they live as long as the layer keeps them.
  std::function<std::vector<const ICrossedStreet*>(CObject* layer)> streets;
};

inline ServiceSlot<LayerStreets> g_layerStreets;
