// The extent and image texts the map page hands back with its map image: any bytes, split at the first
// zero byte into the extent and the image, for each service type. Every input issues one command or
// nothing: a WMS command carries a centre of two finite numbers and the map size, a tile or ESRI
// command the two texts unchanged; a damaged extent issues nothing.

#include "core/commands/DrawingCommands.h"
#include "images/mapacquire/MapAcquireRules.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool IsFiniteNumber(std::string_view text)
{
  double value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view extent = input.substr(0, split);
  const std::string_view image = split == std::string_view::npos ? std::string_view("QUJD") : input.substr(split + 1);
  for (const char* type : {"wms", "tms", "esri", "other"}) {
    const auto command = map_acquire::MapImageCommandOf(type, extent, image, "800");
    if (!command)
      continue;
    if (extent.empty() || image.empty())
      std::abort();
    if (std::string_view(type) == "wms") {
      const std::string& centre = command->texts[0];
      const std::size_t comma = centre.find(',');
      if (command->command != Commands::kMapCaptureWms || command->texts[3] != "800" || comma == std::string::npos ||
          !IsFiniteNumber(std::string_view(centre).substr(0, comma)) ||
          !IsFiniteNumber(std::string_view(centre).substr(comma + 1)))
        std::abort();
    } else if (command->command != Commands::kMapCaptureImage || command->texts[0] != extent ||
               command->texts[3] != image || std::string_view(type) == "other")
    {
      std::abort();
    }
  }
  return 0;
}
