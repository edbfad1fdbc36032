#pragma once
// The word-processor generator's run: from its command line through its data file, read into the item
// collector, to the document built from its templates, or to the message or the log record that ends
// it. The host is the presentation generator's (the program's folder and version, the clock, the
// progress form and message outlet, whether the result is opened).

#include "generators/runs/MainModule.h"

#include <string>

namespace generators::WDMainModules {

// The run's end: 0 once the filled document is saved; 1 after a message box that ends the run, the
// failure path (one log record), a failed last save or a command line with no field.
enum RunExit : int { kDocumentSaved = 0, kRunEnded = 1 };

RunExit Main(const std::string& argument, const MainModule::SlateworkHost& host);

}  // namespace generators::WDMainModules
