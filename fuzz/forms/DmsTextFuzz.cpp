// Degree-minute-second and decimal degree texts from scripts: any bytes read as a degree-minute-second
// text, and as a decimal degrees text split for a latitude, a longitude and another kind.

#include "forms/scripts/CoordinateTexts.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string decimal;
  try {
    CoordinateText::DmsToDecimalText(text, decimal);
  } catch (const std::invalid_argument&) {
  }
  for (int kind : {1, 2, 3}) {
    try {
      CoordinateText::JoinDms(CoordinateText::DecimalToDmsText(text, kind));
    } catch (const std::invalid_argument&) {
    }
  }
  return 0;
}
