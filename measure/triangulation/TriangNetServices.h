#pragma once
// What a triangulation net asks of the triangulation points dialog: "Edit Measurements..." opens
// the dialog on a working copy of the net and records the change as one undoable command. The
// dialog's subsystem installs it at start-up; until then the command does nothing once the net has
// its two reference points.

#include "core/seams/module/ServiceSlot.h"

#include <functional>

class ICmdMachine;
class event_cmd;
class kTriangNet;

struct TriangNetServices {
  std::function<void(kTriangNet& net, event_cmd& event, ICmdMachine& machine)> editMeasurements;
};

inline ServiceSlot<TriangNetServices> g_triangNetServices;
