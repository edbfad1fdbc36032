/*
 * Holds the batch jobs as one set, so installing replaces them all together and a job left unset
 * in the new set is empty.
 */
#include "core/seams/casebook/MaintenanceBatches.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<MaintenanceBatches> gMaintenanceBatches;
}  // namespace

MaintenanceBatches InstallMaintenanceBatchServices(MaintenanceBatches batches)
{
  return gMaintenanceBatches.Exchange(std::move(batches));
}

MaintenanceBatches GetMaintenanceBatches()
{
  return gMaintenanceBatches.Get();
}
