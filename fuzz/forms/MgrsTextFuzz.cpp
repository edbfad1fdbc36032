// MGRS references and positions from scripts: any bytes split as a reference and converted to a
// position; the first line's two blank-separated words, as a latitude and a longitude, converted to a
// reference.

#include "forms/scripts/CoordinateTexts.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  CoordinateText::SplitMgrsText(text);
  std::string latitude;
  std::string longitude;
  CoordinateText::MgrsToGeodeticText(text, latitude, longitude);

  const std::string line = text.substr(0, text.find('\n'));
  const std::size_t blank = line.find(' ');
  std::string mgrs;
  try {
    CoordinateText::GeodeticToMgrsText(line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1),
                                       mgrs);
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
