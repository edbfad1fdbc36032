/*
 * Converts GUIDs to and from registry text, checking length and hyphens before any digits are
 * read.
 */
#include "com/interfaces/GuidText.h"

#include <charconv>
#include <cstdio>

std::string GuidToString(const GUID& g)
{
  // 38 characters and the terminating zero need 39 bytes.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return buffer;
}

std::optional<GUID> GuidFromString(std::string_view text)
{
  // 36 bare characters plus two braces; a single brace leaves 37 and is refused.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}')
    text = text.substr(1, 36);
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
    return std::nullopt;
  auto hex = [&](size_t pos, size_t count, auto& out) {
    const char* begin = text.data() + pos;
    const auto [end, ec] = std::from_chars(begin, begin + count, out, 16);
    // Requires all count digits, since from_chars alone would accept "12G4" as 0x12.
    return ec == std::errc{} && end == begin + count;
  };
  GUID guid;
  bool ok = hex(0, 8, guid.Data1) && hex(9, 4, guid.Data2) && hex(14, 4, guid.Data3);
  // Data4 starts at 19 and skips the hyphen at 23.
  const size_t bytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (size_t i = 0; ok && i < 8; ++i)
    ok = hex(bytePos[i], 2, guid.Data4[i]);
  return ok ? std::optional<GUID>(guid) : std::nullopt;
}
