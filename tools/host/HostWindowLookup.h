#pragma once
// The host's look at the toolkit's windows, shared by its window steps.

#include <functional>

class wxTopLevelWindow;
class wxWindow;

// The top-level window shown last, or null when none is shown.
wxTopLevelWindow* LastShownWindow();
bool IsOpen(const wxWindow* window);
// Whether the toolkit's main loop runs (quenda-host --gui).
bool ToolkitRuns();
// Runs the toolkit's loop until the window has painted all it shows (its queued events and idle passes
// run, its paints done and nothing left to do); false when it closed or went on past the host's wait.
bool SettleWindow(wxWindow& window);
// Runs a main loop of the toolkit until `done` holds or the host's window wait is over; whether it holds.
bool RunUntil(const std::function<bool()>& done);
