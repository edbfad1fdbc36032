#pragma once
// The DXF importer belongs to the import subsystem, which installs it at start-up. Until then a DXF
// import fails with an empty message.

#include <functional>
#include <memory>
#include <string>

class kDgmScale;
class kShape;

struct DxfImportServices {
  // One symbol shape holding the file's geometry at the scale; null with a message when the file
  // does not import. showProgress is 1 when the import is shown while it runs, else 0.
  std::function<std::unique_ptr<kShape>(const std::string& path, const kDgmScale& scale, int showProgress,
                                        std::string& message)>
      import;
};

// Installs the services and returns the ones they replace.
DxfImportServices SetDxfImportServices(DxfImportServices services);
// The installed services; empty while none are.
DxfImportServices GetDxfImportServices();
// The file's symbol through the installed importer; null with the importer's message when the file
// does not import, null with the message untouched while no importer is installed.
std::unique_ptr<kShape> ImportDxfSymbol(const std::string& path, const kDgmScale& scale, int showProgress,
                                        std::string& message);
