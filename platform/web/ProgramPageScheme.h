#pragma once
// Serves the module's URI scheme in a web engine context, out of the program folder (ProgramPages.h).

#include <filesystem>

typedef struct _WebKitWebContext WebKitWebContext;

// Registers the scheme in the context once; later calls only change the folder served.
void ServeProgramPages(WebKitWebContext* context, const std::filesystem::path& programFolder);
