#include "drawing/layerservices/LayerDropServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
// One slot per installing subsystem, so that neither depends on the other's order.
ServiceSlot<StreetDrops> gStreetDrops;
ServiceSlot<FieldMeasureDrops> gFieldMeasureDrops;
}  // namespace

StreetDrops InstallStreetDrops(StreetDrops drops)
{
  return gStreetDrops.Exchange(std::move(drops));
}

StreetDrops GetStreetDrops()
{
  return gStreetDrops.Get();
}

FieldMeasureDrops InstallFieldMeasureDrops(FieldMeasureDrops drops)
{
  return gFieldMeasureDrops.Exchange(std::move(drops));
}

FieldMeasureDrops GetFieldMeasureDrops()
{
  return gFieldMeasureDrops.Get();
}
