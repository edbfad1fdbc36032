/*
 * Keeps the installed writers in one slot: the setter swaps in a whole set, and the getter hands
 * out a copy.
 */
#include "drawing/output/FieldMeasurementServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<FieldMeasurementServices> gFieldMeasurementServices;
}  // namespace

FieldMeasurementServices SetFieldMeasurementServices(FieldMeasurementServices services)
{
  return gFieldMeasurementServices.Exchange(std::move(services));
}

FieldMeasurementServices GetFieldMeasurementServices()
{
  return gFieldMeasurementServices.Get();
}
