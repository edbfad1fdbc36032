#pragma once
// Small DXF texts for the importer's tests, written into a folder of the test's own, and the target
// drawing's scale: feet at 100 logical units a foot.

#include "geometry/kDgmScale.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace dxf_test {

inline const kDgmScale kFeetScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

// The groups as DXF lines: code, value, code, value...
inline std::string Groups(std::initializer_list<const char*> lines)
{
  std::string text;
  for (const char* line : lines)
    text += std::string(line) + "\n";
  return text;
}

// A file of one ENTITIES section around the entity groups.
inline std::string EntitiesFile(const std::string& entities)
{
  return Groups({"0", "SECTION", "2", "ENTITIES"}) + entities + Groups({"0", "ENDSEC", "0", "EOF"});
}

inline std::string Line(const char* x1, const char* y1, const char* x2, const char* y2, const std::string& extra = {})
{
  return Groups({"0", "LINE", "8", "0", "10", x1, "20", y1, "11", x2, "21", y2}) + extra;
}

// Writes the text as the file `name` of the folder and returns its path.
inline std::string WriteFile(const TempFolder& folder, const std::string& name, const std::string& text)
{
  const std::filesystem::path path = folder.Path() / name;
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

}  // namespace dxf_test
