#pragma once
// The importer of the mobile application's archives, which the casebook exchange subsystem provides
// and installs at start-up: it opens the archive, imports its casebook XML into a casebook file or a
// new editor and leaves a message in the error text. Until it is installed no archive can be imported.

#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>
#include <string>

class IMobileArchiveImporter {
public:
  virtual ~IMobileArchiveImporter() = default;

  // The casebook path goes in and may come back changed; a non-zero option asks for the user
  // interface (a new editor when the path is empty). True when the casebook was imported or a new
  // editor was asked to open it; the error text may then still hold a warning (a zeruriz of another
  // version). The error text is only assigned or appended to.
  virtual bool ImportArchive(const std::string& archivePath, std::string& casebookPath, std::string& error,
                             int option) = 0;
};

// A new importer for one archive; null when none can be made.
using MobileArchiveImporterFactory = std::function<std::unique_ptr<IMobileArchiveImporter>()>;

inline ServiceSlot<MobileArchiveImporterFactory> g_mobileArchiveImporter;

// The error of an import while no importer is installed.
inline constexpr const char* kMobileImportUnavailable = "Importing mobile archives is not available in this build.";
