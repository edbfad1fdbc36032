#pragma once
// What start-up installs of the mobile archive import: a fresh importer for each import behind the
// casebook document's and the editor frame's archive imports.

#include "casebook/xml/MobileArchiveImporter.h"

// Installs the importer's factory; returns the factory it replaces.
MobileArchiveImporterFactory InstallMobileArchiveImporter();
