#include "exchange/mobile/MobileImporterInstall.h"

#include "exchange/mobile/MobileToCasebook.h"

MobileArchiveImporterFactory InstallMobileArchiveImporter()
{
  // An importer serves one archive: its stores belong to that archive.
  return g_mobileArchiveImporter.Exchange([] { return std::make_unique<MobileToCasebook>(); });
}
