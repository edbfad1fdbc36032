#include "ui/controls/CustomColors.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t kGroupLength = 8;
constexpr COLORREF kEightDigits = 100000000;

}  // namespace

std::string ColorToDecimal8(COLORREF colour)
{
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(colour % kEightDigits));
  return digits;
}

std::string CustomColorsToText(const CustomColors& colours)
{
  std::string text;
  for (COLORREF colour : colours)
    text += ColorToDecimal8(colour);
  return text;
}

CustomColors TextToCustomColors(std::string_view text)
{
  CustomColors colours{};
  for (std::size_t k = 0; k < colours.size(); ++k) {
    const std::size_t from = k * kGroupLength;
    if (from >= text.size())
      break;
    // A group read as the C library reads a number: blanks, a sign, then digits up to the first other
    // character; eight characters cannot overflow.
    const std::string group(text.substr(from, kGroupLength));
    colours[k] = static_cast<COLORREF>(std::strtol(group.c_str(), nullptr, 10));
  }
  return colours;
}
