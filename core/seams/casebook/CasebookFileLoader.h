#pragma once
// Loading a casebook file as a document, for the lower subsystems that read drawings out of other
// casebook files (symbol rings). The casebook subsystem installs it at start-up; until then nothing
// loads.

#include "core/seams/module/ServiceSlot.h"

#include <filesystem>
#include <functional>
#include <memory>

class ICasebookDocument;

struct CasebookFileLoader {
  // The document of the file, owned by the caller; null when it does not load.
  std::function<std::shared_ptr<ICasebookDocument>(const std::filesystem::path& file)> load;
};

inline ServiceSlot<CasebookFileLoader> g_casebookFileLoader;
