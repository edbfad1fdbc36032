/*
 * Holds one set of layer shape callbacks; installing replaces the whole set, so a callback left
 * empty is not inherited.
 */
#include "drawing/layerservices/LayerShapeServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<LayerShapeServices> gLayerShapeServices;
}  // namespace

LayerShapeServices SetLayerShapeServices(LayerShapeServices services)
{
  return gLayerShapeServices.Exchange(std::move(services));
}

LayerShapeServices GetLayerShapeServices()
{
  return gLayerShapeServices.Get();
}
