// Serial bytes from a GPS receiver: any bytes fed to the sentence reader in two parts, and read as one
// sentence on their own.

#include "gps/NmeaSentence.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  gps::NmeaLineReader reader;
  const std::span<const std::uint8_t> bytes(data, size);
  reader.Feed(bytes.first(size / 2));
  reader.Feed(bytes.subspan(size / 2));
  reader.Qry_LatestFix();
  gps::ParseNmeaSentence(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
