// Colour texts of the casebook ("#RRGGBB") as the office layer's colour numbers.

#include "afx/TextUtil.h"
#include "generators/base/Conversions.h"
#include "generators/base/IniValues.h"
#include "generators/collector/FormItemInfoCls.h"

#include <charconv>

namespace generators {
namespace {

// A colour part of up to two characters: its leading hexadecimal digits, 0 when it starts with none.
std::int16_t HexPart(std::string_view part)
{
  // Unsigned, so that a sign is no digit.
  unsigned value = 0;
  std::from_chars(part.data(), part.data() + part.size(), value, 16);
  return static_cast<std::int16_t>(value);
}

}  // namespace

std::string FormItemInfoCls::HEXCOL2RGB(std::string_view HexColor)
{
  const std::string digits = generators::ReplaceAll(HexColor, "#", "");
  // Characters 1-2, 3-4 and 5-6 are red, green and blue; positions count characters, not bytes.
  const std::int16_t red = HexPart(TextUtil::Mid(digits, 0, 2));
  const std::int16_t green = HexPart(TextUtil::Mid(digits, 2, 2));
  const std::int16_t blue = HexPart(TextUtil::Mid(digits, 4, 2));
  return std::to_string(RGB(red, green, blue));
}

}  // namespace generators
