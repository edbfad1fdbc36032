#pragma once
// How a figure finds the streets of a layer. The street subsystem registers the lookup at start-up;
// until then a layer has no streets.

#include "core/seams/ServiceSlot.h"
#include "geometry/SPoint.h"

#include <functional>
#include <vector>

class CObject;
class ICrossedStreet;

struct LayerStreets {
  // The street shapes of the layer in the layer's order; they live as long as the layer keeps them.
  std::function<std::vector<const ICrossedStreet*>(CObject* layer)> streets;
  // When the object is a street layer and one of its streets holds the point: the direction of the
  // topmost such street there (radians, as LineAngle measures them) and true; otherwise false.
  std::function<bool(CObject* object, const SPoint& point, double& direction)> directionAt;
};

inline ServiceSlot<LayerStreets> g_layerStreets;
