/*
 * Forwards a measurement edit on a station line to the installed editor. The line, event and
 * command machine pass by reference, so the editor receives the caller's own objects, not copies.
 */
#include "shapes/seams/StationLineServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<StationLineServices> gStationLineServices;
}  // namespace

StationLineServices SetStationLineServices(StationLineServices services)
{
  return gStationLineServices.Exchange(std::move(services));
}

StationLineServices GetStationLineServices()
{
  return gStationLineServices.Get();
}

void OpenStationLineMeasurements(kStationLn& line, event_cmd& event, ICmdMachine& machine)
{
  const StationLineServices services = gStationLineServices.Get();
  if (services.editMeasurements)
    services.editMeasurements(line, event, machine);
}
