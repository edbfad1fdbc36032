/*
 * Keeps one program-wide set of callbacks through which a triangulation net opens its measurement
 * dialog; installing swaps the set, and opening forwards the call.
 */
#include "measure/triangulation/TriangNetServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<TriangNetServices> gTriangNetServices;
}  // namespace

TriangNetServices SetTriangNetServices(TriangNetServices services)
{
  return gTriangNetServices.Exchange(std::move(services));
}

TriangNetServices GetTriangNetServices()
{
  return gTriangNetServices.Get();
}

void OpenTriangNetMeasurements(kTriangNet& net, event_cmd& event, ICmdMachine& machine)
{
  // A local copy keeps the callback alive even if it replaces the services while running.
  const TriangNetServices services = gTriangNetServices.Get();
  if (services.editMeasurements)
    services.editMeasurements(net, event, machine);
}
