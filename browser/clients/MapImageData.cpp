#include "browser/clients/MapImageData.h"

namespace {
constexpr std::string_view kDataScheme = "data:";
constexpr std::string_view kBase64Marker = ";base64,";
}  // namespace

std::string MapImageBase64(std::string_view imageText)
{
  if (!imageText.starts_with(kDataScheme))
    return std::string(imageText);
  // The media type and its parameters end at the first comma; the data follows it.
  const std::size_t comma = imageText.find(',');
  if (comma == std::string_view::npos)
    return std::string(imageText);
  const std::string_view header = imageText.substr(0, comma + 1);
  if (!header.ends_with(kBase64Marker))
    return std::string(imageText);
  return std::string(imageText.substr(comma + 1));
}
