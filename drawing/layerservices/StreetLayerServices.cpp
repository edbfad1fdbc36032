/*
 * Routes street work from general layer code to the callbacks held in one slot. Each forwarding
 * function takes its own copy of the set, tests the one callback it needs and then calls it. A
 * partly filled set is therefore allowed, and a missing callback turns the request into no action
 * or a false answer. Only layer creation has a fallback of its own, a plain layer.
 */
#include "drawing/layerservices/StreetLayerServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "drawing/layers/kLayer.h"

#include <utility>

namespace {
ServiceSlot<StreetLayerServices> gStreetLayerServices;
}  // namespace

StreetLayerServices SetStreetLayerServices(StreetLayerServices services)
{
  return gStreetLayerServices.Exchange(std::move(services));
}

StreetLayerServices GetStreetLayerServices()
{
  return gStreetLayerServices.Get();
}

std::unique_ptr<kLayer> MakeLayerNamed(const std::string& name, const kDgmScale& scale)
{
  // The match is exact and case-sensitive: "Streets" tries the street maker, while "streets" or
  // "Streets 2" goes straight to the plain layer.
  if (name == "Streets") {
    const StreetLayerServices services = gStreetLayerServices.Get();
    if (services.make)
      if (std::unique_ptr<kLayer> layer = services.make(name, scale))
        return layer;
  }
  // Also reached when the street maker is missing or answers null, so the result is never null.
  // The scale plays no part in a plain layer.
  return std::make_unique<kLayer>(name);
}

void RecalcStreetIntersections(kLayer& layer, const kDgmScale& scale, const StreetOptions& options)
{
  const StreetLayerServices services = gStreetLayerServices.Get();
  if (services.recalcIntersections)
    services.recalcIntersections(layer, scale, options);
}

void LayOutStreetParts(kShape& street)
{
  const StreetLayerServices services = gStreetLayerServices.Get();
  if (services.layoutParts)
    services.layoutParts(street);
}

bool Qry_SelectedStripePattern(const kLayer& layer, std::string& keyword, int& type)
{
  const StreetLayerServices services = gStreetLayerServices.Get();
  // The && stops before the call when no callback is installed, which leaves keyword and type as
  // the caller set them.
  return services.selectedStripePattern && services.selectedStripePattern(layer, keyword, type);
}

void SetStreetSurface(kShape& street, int surface, const kDgmScale& scale)
{
  const StreetLayerServices services = gStreetLayerServices.Get();
  if (services.setSurface)
    services.setSurface(street, surface, scale);
}

void SetStreetTravelLaneWidth(kShape& street, std::int32_t width)
{
  const StreetLayerServices services = gStreetLayerServices.Get();
  if (services.setTravelLaneWidth)
    services.setTravelLaneWidth(street, width);
}

void ApplyPendingLaneWidth(kLayer& layer, const kDgmScale& scale)
{
  const StreetLayerServices services = gStreetLayerServices.Get();
  if (services.applyPendingLaneWidth)
    services.applyPendingLaneWidth(layer, scale);
}

void ConformStreetsToScale(kLayer& layer, const kDgmScale& scale)
{
  const StreetLayerServices services = gStreetLayerServices.Get();
  if (services.conformToScale)
    services.conformToScale(layer, scale);
}

void EndStreetConstruction(kLayer& layer)
{
  const StreetLayerServices services = gStreetLayerServices.Get();
  if (services.endConstruction)
    services.endConstruction(layer);
}
