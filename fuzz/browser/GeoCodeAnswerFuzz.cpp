// The geocode services' answers as they are left in files: the first byte picks the reader (Bing's XML,
// MapQuest's XML, an ESRI server's description or its candidates), the rest is the file. Every answer
// ends in a location with both coordinates or in a failure text that leaves the caller's coordinates
// as they were; a description gives a plain parameter name or a failure text.

#include "browser/geocoding/GeoCodeAnswers.h"
#include "core/language/LoadResString.h"
#include "fuzz/FuzzScratchFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition)
{
  if (!condition)
    std::abort();
}

using LocationReader = int (*)(const std::string&, std::string&, std::string&, std::string&);
constexpr LocationReader kLocationReaders[] = {&ReadBingLocation, &ReadMapQuestLocation, &ReadEsriLocation};
constexpr std::size_t kReaders = std::size(kLocationReaders) + 1;

void CheckLocation(LocationReader reader, const std::string& file)
{
  std::string latitude = "kept";
  std::string longitude = "kept";
  std::string error;
  if (reader(file, latitude, longitude, error) == 1) {
    Require(!latitude.empty() && !longitude.empty());
  } else {
    Require(!error.empty());
    Require(latitude == "kept" && longitude == "kept");
  }
}

void CheckDescription(const std::string& file)
{
  std::string name = "kept";
  std::string error;
  if (ReadEsriAddressField(file, name, error)) {
    Require(!name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ||
             c == '.';
    }));
  } else {
    Require(!error.empty() && name == "kept");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile answer("answer.tmp");
  // Every failure text is a numbered string; these stand in for the language library.
  static const bool strings = [] {
    SetStringSource([](UINT number) { return "string " + std::to_string(number); });
    return true;
  }();
  (void)strings;
  if (size == 0)
    return 0;
  const std::size_t reader = data[0] % kReaders;
  const std::string file = answer.Write(data + 1, size - 1).string();
  if (reader < std::size(kLocationReaders))
    CheckLocation(kLocationReaders[reader], file);
  else
    CheckDescription(file);
  return 0;
}
