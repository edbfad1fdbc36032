#pragma once
// The office fixtures of tests/data/office (each a package's parts as plain files) zipped into the
// packages the tests open, for the tests that link the office layer.

#include "office/package/ZipEntries.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace office::testing {

// A file of the fixtures' folder (tests/data/office/<relative>).
inline std::filesystem::path FixtureFile(const std::string& relative)
{
  const char* source = std::getenv("QUENDA_SOURCE_DIR");
  return std::filesystem::path(source ? source : "../..") / "tests/data/office" / relative;
}

// The fixture folder's files zipped, [Content_Types].xml first and the rest in name order.
inline std::vector<std::uint8_t> ZippedFixture(const std::string& fixture)
{
  const auto folder = FixtureFile(fixture);
  std::vector<ZipEntry> entries;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder))
    if (file.is_regular_file()) {
      std::ifstream in(file.path(), std::ios::binary);
      entries.push_back({file.path().lexically_relative(folder).generic_string(),
                         std::string(std::istreambuf_iterator<char>(in), {})});
    }
  std::ranges::sort(entries, [](const ZipEntry& a, const ZipEntry& b) {
    const bool aTypes = a.name == "[Content_Types].xml";
    const bool bTypes = b.name == "[Content_Types].xml";
    return aTypes != bTypes ? aTypes : a.name < b.name;
  });
  return WriteZipEntries(entries);
}

// The zipped fixture written to `file`, returned for the caller's convenience.
inline std::filesystem::path WriteFixture(const std::string& fixture, const std::filesystem::path& file)
{
  const auto bytes = ZippedFixture(fixture);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file;
}

}  // namespace office::testing
