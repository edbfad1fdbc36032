// Colour texts of the casebook ("#RRGGBB") as the office layer's colour numbers.

#include "afx/TextUtil.h"
#include "generators/base/Conversions.h"
#include "generators/base/IniValues.h"
#include "generators/collector/FormItemInfoCls.h"

namespace generators {
namespace {

int HexDigit(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// A colour part of up to two characters: its leading hexadecimal digits, 0 when it starts with none.
std::int16_t HexPart(std::string_view part)
{
  std::int16_t value = 0;
  for (const char c : part) {
    const int digit = HexDigit(c);
    if (digit < 0)
      break;
    value = static_cast<std::int16_t>(value * 16 + digit);
  }
  return value;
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
