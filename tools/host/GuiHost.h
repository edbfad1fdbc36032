#pragma once
// The host as a window application: the command runs inside the toolkit's main loop, so modules find a
// running application object and windows they open stay up until the user closes them.

#include <functional>

// Starts the toolkit, runs `command` from inside the main loop, keeps the loop running while any
// top-level window is open, and returns the command's exit status (2 when no display is available).
int RunWithGui(int argc, char** argv, std::function<int()> command);
