#pragma once
// The DXF importer belongs to the import subsystem, which installs it at start-up. Until then a DXF
// import fails with an empty message.

#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>
#include <string>

class kDgmScale;
class kShape;

struct DxfImportServices {
  // One symbol shape holding the file's geometry at the scale; null with a message when the file
  // does not import.
  std::function<std::unique_ptr<kShape>(const std::string& path, const kDgmScale& scale, std::string& message)> import;
};

inline ServiceSlot<DxfImportServices> g_dxfImportServices;
