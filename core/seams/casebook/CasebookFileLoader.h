#pragma once
// Loading a casebook file as a document, for the lower subsystems that read drawings out of other
// casebook files (symbol rings). The casebook subsystem installs it at start-up; until then nothing
// loads.

#include <filesystem>
#include <functional>
#include <memory>

class ICasebookDocument;

struct CasebookFileLoader {
  // The document of the file, owned by the caller; null when it does not load.
  std::function<std::shared_ptr<ICasebookDocument>(const std::filesystem::path& file)> load;
};

// Installs the loader and returns the one it replaces; Get reads what is installed.
CasebookFileLoader InstallCasebookFileLoaderService(CasebookFileLoader loader);
CasebookFileLoader GetCasebookFileLoader();
// The installed loader's document of the file; null while none is installed.
std::shared_ptr<ICasebookDocument> LoadCasebookFile(const std::filesystem::path& file);
