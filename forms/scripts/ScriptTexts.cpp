#include "forms/scripts/ScriptTexts.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace ScriptTexts {

long long LeadingNumber(std::string_view text)
{
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
    value = std::min<long long>(value * 10 + (text[at] - '0'), static_cast<long long>(UINT_MAX));
  return negative ? -value : value;
}

int LeadingInt(std::string_view text)
{
  return static_cast<int>(std::clamp<long long>(LeadingNumber(text), INT_MIN, INT_MAX));
}

std::string SanitizeFormName(std::string_view name)
{
  constexpr std::string_view kRemoved = "<>:\"/\\|?*- ";
  std::string sanitized;
  for (const char c : name)
    if (kRemoved.find(c) == std::string_view::npos)
      sanitized += c;
  return sanitized;
}

void ParseFlagSpec(std::string_view text, int& flagSet, DWORD& mask)
{
  flagSet = 0;
  mask = 0;
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos)
    return;
  // A negative mask keeps its two's complement bits, as the C library's conversion gives them. One
  // below the 32-bit range has no such bits: it would wrap to some other mask, so the text names no
  // flag at all.
  const long long value = LeadingNumber(text.substr(comma + 1));
  if (value < INT_MIN)
    return;
  flagSet = LeadingInt(text.substr(0, comma));
  mask = static_cast<DWORD>(value);
}

}  // namespace ScriptTexts
