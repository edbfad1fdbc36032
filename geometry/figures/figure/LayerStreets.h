#pragma once
// How a figure finds the streets of a layer and which way they run. The street subsystem registers
// the lookups at start-up; until then a layer has no streets.

#include "geometry/SPoint.h"

#include <functional>
#include <vector>

class CObject;
class ICrossedStreet;

struct LayerStreets {
  // The street shapes of the layer in the layer's order; they live as long as the layer keeps them.
  std::function<std::vector<const ICrossedStreet*>(CObject* layer)> streets;
};

// Installs the services and returns the ones they replace.
LayerStreets SetLayerStreets(LayerStreets services);
// The installed services; empty while none are.
LayerStreets GetLayerStreets();

// Which way the streets of a street layer run, for drags that snap along them.
struct StreetDirections {
  // When the object is a street layer and one of its streets holds the point: the direction of the
  // topmost such street there (radians, as LineAngle measures them) and true; otherwise false.
  std::function<bool(CObject* object, const SPoint& point, double& direction)> at;
};

// Installs the services and returns the ones they replace.
StreetDirections SetStreetDirections(StreetDirections services);
// The installed services; empty while none are.
StreetDirections GetStreetDirections();
// The street shapes of the layer in its order; none while no lookup is installed.
std::vector<const ICrossedStreet*> StreetsOfLayer(CObject* layer);
// The direction of the topmost street of a street layer that holds the point, and true; false for any
// other object, off the streets and while no lookup is installed.
bool StreetDirectionAt(CObject* object, const SPoint& point, double& direction);
