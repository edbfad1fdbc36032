/*
 * Holds the street and the field-measurement callbacks in two separate slots, so installing one
 * set leaves the other as it was. Callers get a whole set by value and must test each callback
 * before calling it, since an empty std::function throws.
 */
#include "drawing/layerservices/LayerDropServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
// One slot per installing subsystem, so that neither depends on the other's order.
ServiceSlot<StreetDropServices> gStreetDropServices;
ServiceSlot<FieldMeasureDropServices> gFieldMeasureDropServices;
}  // namespace

StreetDropServices InstallStreetDropServices(StreetDropServices drops)
{
  return gStreetDropServices.Exchange(std::move(drops));
}

StreetDropServices GetStreetDropServices()
{
  return gStreetDropServices.Get();
}

FieldMeasureDropServices InstallFieldMeasureDropServices(FieldMeasureDropServices drops)
{
  return gFieldMeasureDropServices.Exchange(std::move(drops));
}

FieldMeasureDropServices GetFieldMeasureDropServices()
{
  return gFieldMeasureDropServices.Get();
}
