#include "drawing/layerservices/LayerDropServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
// One slot per installing subsystem, so that neither depends on the other's order.
ServiceSlot<StreetDropServices> gStreetDrops;
ServiceSlot<FieldMeasureDropServices> gFieldMeasureDrops;
}  // namespace

StreetDropServices InstallStreetDropServices(StreetDropServices drops)
{
  return gStreetDrops.Exchange(std::move(drops));
}

StreetDropServices GetStreetDropServices()
{
  return gStreetDrops.Get();
}

FieldMeasureDropServices InstallFieldMeasureDropServices(FieldMeasureDropServices drops)
{
  return gFieldMeasureDrops.Exchange(std::move(drops));
}

FieldMeasureDropServices GetFieldMeasureDropServices()
{
  return gFieldMeasureDrops.Get();
}
