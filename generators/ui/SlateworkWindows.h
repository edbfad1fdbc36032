#pragma once
// The presentation generator's windows: its progress form and its message boxes, where the toolkit
// can start (there is a display).

#include "generators/runs/MainModule.h"

// Starts the toolkit and has the run show its progress form and message boxes in windows; false,
// changing nothing, when the toolkit cannot start.
bool UseSlateworkWindows(generators::MainModule::SlateworkHost& host);
