#pragma once
// The importer of the mobile application's archives, which the casebook exchange subsystem provides
// and installs at start-up: it opens the archive, imports its casebook XML into a casebook file and
// leaves a message in the error text on failure. Until it is installed no archive can be imported.

#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>
#include <string>

class IMobileArchiveImporter {
public:
  virtual ~IMobileArchiveImporter() = default;

  // The casebook path goes in and may come back changed; the option is the caller's and passes
  // through unread.
  virtual void ImportArchive(const std::string& archivePath, std::string& casebookPath, std::string& error,
                             int option) = 0;
};

// A new importer for one archive; null when none can be made.
using MobileArchiveImporterFactory = std::function<std::unique_ptr<IMobileArchiveImporter>()>;

inline ServiceSlot<MobileArchiveImporterFactory> g_mobileArchiveImporter;

// The error of an import while no importer is installed.
inline constexpr const char* kMobileImportUnavailable = "Importing mobile archives is not available in this build.";
