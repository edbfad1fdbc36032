#pragma once
// The generators' windows: their progress form and message boxes, where the toolkit can start (there
// is a display).

#include "generators/runs/MainModule.h"

// Starts the toolkit and has the run show its progress form and message boxes in windows; false,
// changing nothing, when the toolkit cannot start.
bool UseSlateworkWindows(generators::MainModule::SlateworkHost& host);

// The outlets of a generator program: windows where there is a display and the toolkit starts, and
// then the saved result is opened unless QUENDA_NO_VIEWER is set; else the progress form is its model
// alone. Without a display, or with QUENDA_NO_VIEWER set (a script started the program), messages are
// only records of the run's log, since nobody could answer a box.
void UseProgramOutlets(generators::MainModule::SlateworkHost& host);
