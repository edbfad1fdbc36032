#pragma once
// What a station line asks of the station line property pages: "Edit Measurements..." opens the
// measurement sheet on a working copy of the line and records the change as one undoable command.
// The pages' subsystem installs it at start-up; until then the command does nothing.

#include <functional>

class ICmdMachine;
class event_cmd;
class kStationLn;

struct StationLineServices {
  std::function<void(kStationLn& line, event_cmd& event, ICmdMachine& machine)> editMeasurements;
};

// Installs the services and returns the ones they replace.
StationLineServices SetStationLineServices(StationLineServices services);
// The installed services; empty while none are.
StationLineServices GetStationLineServices();
// Opens the measurement editor on the line; nothing while none is installed.
void OpenStationLineMeasurements(kStationLn& line, event_cmd& event, ICmdMachine& machine);
