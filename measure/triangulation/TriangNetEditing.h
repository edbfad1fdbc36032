#pragma once
// "Edit Measurements..." of a triangulation net with its two reference points: the dialog runs on a
// working copy while the net, marked as being edited, highlights the current row's reference pair;
// OK puts the copy in the net's place, repaints it and records the change as one undoable edit
// ("Edit Measurements"). Cancel leaves the net as it was.

#include <functional>

class ICmdMachine;
class event_cmd;
class kDgmScale;
class kDrawWndContext;
class kTriangNet;

// Runs the dialog modally on the working copy of the shown net, with the window's context (may be
// null), the drawing's scale and the unit flag; true on OK.
using TriangNetDialogRunner = std::function<bool(kTriangNet& shown, kTriangNet& copy, kDrawWndContext* context,
                                                 const kDgmScale& scale, bool metric)>;

// The steps around the dialog for the net the command came to, at the scale of the event's window
// (the default scale without one) and the program's unit flag.
void EditTriangNetMeasurements(kTriangNet& net, event_cmd& event, ICmdMachine& machine,
                               const TriangNetDialogRunner& runDialog);
