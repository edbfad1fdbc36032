// Patterns and subjects from scripts: the first line of the bytes matched as a pattern against the rest
// at every start, and searched for as plain text, under a step budget that ends every attempt.

#include "forms/scripts/LuaPattern.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = bytes.find('\n');
  const std::string_view pattern = bytes.substr(0, newline);
  const std::string_view subject = newline == std::string_view::npos ? std::string_view() : bytes.substr(newline + 1);
  long long steps = 1'000'000;
  for (std::size_t start = 0; start <= subject.size(); ++start) {
    lua_pattern::PatternMatch match;
    const lua_pattern::MatchStatus status = lua_pattern::MatchAt(subject, pattern, start, steps, match);
    if (status == lua_pattern::MatchStatus::kMalformed || status == lua_pattern::MatchStatus::kStopped)
      break;
  }
  std::size_t at = 0;
  lua_pattern::FindPlain(subject, pattern, 0, steps, at);
  return 0;
}
