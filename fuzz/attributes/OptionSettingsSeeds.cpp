// The options sheet's settings file: app.ini as the program writes it, with lengths in both unit
// systems, list values on and off the lists and texts that are no lengths.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "profile/ProfileFile.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace seeds {

void WriteOptionSettingsSeeds()
{
  const fs::path file = SeedFolder() / "option_settings" / "app.ini";
  fs::create_directories(file.parent_path());
  fs::remove(file);
  profile::WriteString(file, "PrintToScale", "TopMargin", "2.54 cm");
  profile::WriteString(file, "PrintToScale", "LeftMargin", "wide");
  profile::WriteString(file, "Export", "PPI", "200");
  profile::WriteString(file, "Export", "ColorBits", "1");
  profile::WriteString(file, "Export", "DefaultFormat", "TIF");
  profile::WriteString(file, "Export", "Height", "7' 6\"");
  profile::WriteString(file, "Visual", "HandleRadius", "9");
  profile::WriteString(file, "WorldSettings", "UnitType", "2");
  profile::WriteString(file, "Fonts", "TextHeight", "12 Pts");
  profile::WriteString(file, "StreetDefaults", "ShoulderWidth", "1 m 20 cm");
  profile::WriteString(file, "StreetDefaults", "AutoVehicleRotation", "5");
  profile::WriteString(file, "PrivTemplates", "Folder1", "&SysDataFldr\\Template\\Police");
  profile::WriteString(file, "Folders", "EvidencePath", "/cases/evidence/");
  profile::WriteString(file, "ZerurizCustomSettings", "HideZerurizFileNames", "a.brfs;b.brfs");
  profile::WriteString(file, "User", "Language", "fr");
}

}  // namespace seeds
