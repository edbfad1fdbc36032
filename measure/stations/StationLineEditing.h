#pragma once
// "Edit Measurements..." of a station line: the sheet runs on a working copy of the line; OK puts
// the copy in the line's place, repaints where the line was and where it is, and records the change
// as one undoable edit ("Edit Measurements").

#include <functional>

class ICmdMachine;
class event_cmd;
class kDgmScale;
class kStationLn;

// Runs the sheet modally on the working copy at the drawing's scale with the unit flag; true on OK.
using StationLineSheetRunner = std::function<bool(kStationLn& copy, const kDgmScale& scale, bool metric)>;

// The steps around the sheet for the line the command came to, at the scale of the event's window
// (the default scale without one) and the program's unit flag.
void EditStationLineMeasurements(kStationLn& line, event_cmd& event, ICmdMachine& machine,
                                 const StationLineSheetRunner& runSheet);
