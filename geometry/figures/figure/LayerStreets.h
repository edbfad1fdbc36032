#pragma once
// How a figure finds the streets of a layer and which way they run. The street subsystem registers
// the lookups at start-up; until then a layer has no streets.

#include "core/seams/module/ServiceSlot.h"
#include "geometry/SPoint.h"

#include <functional>
#include <vector>

class CObject;
class ICrossedStreet;

struct LayerStreets {
  // The street shapes of the layer in the layer's order; they live as long as the layer keeps them.
  std::function<std::vector<const ICrossedStreet*>(CObject* layer)> streets;
};

inline ServiceSlot<LayerStreets> g_layerStreets;

// Which way the streets of a street layer run, for drags that snap along them.
struct StreetDirections {
  // When the object is a street layer and one of its streets holds the point: the direction of the
  // topmost such street there (radians, as LineAngle measures them) and true; otherwise false.
  std::function<bool(CObject* object, const SPoint& point, double& direction)> at;
};

inline ServiceSlot<StreetDirections> g_streetDirections;
