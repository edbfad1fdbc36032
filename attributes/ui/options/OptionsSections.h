#pragma once
// The sections of app.ini the options sheet reads and writes, and the value lists behind its list
// positions.

#include <array>

inline constexpr const char* kPrintStd = "PrintStd";
inline constexpr const char* kProxyServer = "ProxyServer";
inline constexpr const char* kLogo = "Logo";
inline constexpr const char* kPrintToScale = "PrintToScale";
inline constexpr const char* kPrintMeasurements = "PrintMeasurements";
inline constexpr const char* kExport = "Export";
inline constexpr const char* kVisual = "Visual";
inline constexpr const char* kSymbols = "Symbols";
inline constexpr const char* kWorldSettings = "WorldSettings";
inline constexpr const char* kFonts = "Fonts";
inline constexpr const char* kStreetDefaults = "StreetDefaults";
inline constexpr const char* kPrivTemplates = "PrivTemplates";
inline constexpr const char* kSave = "Save";
inline constexpr const char* kFolders = "Folders";
inline constexpr const char* kZerurizCustomSettings = "ZerurizCustomSettings";
inline constexpr const char* kUser = "User";

inline constexpr std::array<const char*, 3> kTemplateFolderKeys = {"Folder1", "Folder2", "Folder3"};
// "&DPI:" list: positions 0 to 3.
inline constexpr std::array<int, 4> kDpiList = {75, 100, 150, 300};
// "&Drag Handle Size:" list: positions 0 to 2 ("6 pixels", "8 pixels", "10 pixels").
inline constexpr std::array<int, 3> kHandleRadii = {3, 4, 5};
// "&Vehicle Alignment:" list: positions 0 to 2 ("Right Side", "Left Side", "None").
inline constexpr std::array<int, 3> kVehicleRotations = {2, 1, 0};

// [WorldSettings] UnitType and the "Measurement System" radio position: U.S. feet and inches (0),
// U.S. feet and tenths (stored 2), metric (stored 1).
enum class UnitSystem { kFeetInches, kFeetTenths, kMetric };

constexpr int UnitSystemPosition(int unitType)
{
  switch (unitType) {
  case 2:
    return static_cast<int>(UnitSystem::kFeetTenths);
  case 1:
    return static_cast<int>(UnitSystem::kMetric);
  default:
    return static_cast<int>(UnitSystem::kFeetInches);
  }
}

constexpr int UnitTypeOfPosition(int position)
{
  switch (static_cast<UnitSystem>(position)) {
  case UnitSystem::kFeetTenths:
    return 2;
  case UnitSystem::kMetric:
    return 1;
  case UnitSystem::kFeetInches:
    break;
  }
  return 0;
}
