#pragma once
// What a triangulation net asks of the triangulation points dialog: "Edit Measurements..." opens
// the dialog on a working copy of the net and records the change as one undoable command. The
// dialog's subsystem installs it at start-up; until then the command does nothing once the net has
// its two reference points.

#include <functional>

class ICmdMachine;
class event_cmd;
class kTriangNet;

struct TriangNetServices {
  std::function<void(kTriangNet& net, event_cmd& event, ICmdMachine& machine)> editMeasurements;
};

// Installs the services and returns the ones they replace.
TriangNetServices SetTriangNetServices(TriangNetServices services);
// The installed services; empty while none are.
TriangNetServices GetTriangNetServices();
// Opens the measurement dialog on the net; nothing while none is installed.
void OpenTriangNetMeasurements(kTriangNet& net, event_cmd& event, ICmdMachine& machine);
