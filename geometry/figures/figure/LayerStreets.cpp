/*
 * Holds two independent sets of street lookups and answers queries through whichever is installed,
 * so figures need no direct tie to the street subsystem. Either set can be replaced without
 * touching the other.
 */
#include "geometry/figures/figure/LayerStreets.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<StreetDirections> gStreetDirections;
ServiceSlot<LayerStreets> gLayerStreets;
}  // namespace

StreetDirections SetStreetDirections(StreetDirections services)
{
  return gStreetDirections.Exchange(std::move(services));
}

StreetDirections GetStreetDirections()
{
  return gStreetDirections.Get();
}

LayerStreets SetLayerStreets(LayerStreets services)
{
  return gLayerStreets.Exchange(std::move(services));
}

LayerStreets GetLayerStreets()
{
  return gLayerStreets.Get();
}

std::vector<const ICrossedStreet*> StreetsOfLayer(CObject* layer)
{
  const LayerStreets lookup = gLayerStreets.Get();
  // Calling an empty std::function would throw, so a missing lookup becomes an empty list.
  return lookup.streets ? lookup.streets(layer) : std::vector<const ICrossedStreet*>();
}

bool StreetDirectionAt(CObject* object, const SPoint& point, double& direction)
{
  const StreetDirections directions = gStreetDirections.Get();
  // Without a lookup `direction` keeps the caller's value, so read it only after true.
  return directions.at && directions.at(object, point, direction);
}
