/*
 * Builds the names of temporary files and recognises them again by their pattern.
 * FormatLifetimeText writes the lifetime into a name as digits, and ParseLifetimeText turns such a
 * text back into seconds. The checks in IsModuleTempFileName must change together with the two
 * functions that make names.
 */
#include "core/settings/TempFileNames.h"

#include "core/base/GuidText.h"
#include "profile/ProfileFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr std::string_view kLifetimePrefix = "tmp!";
constexpr std::string_view kNamedPrefix = "tmp_";
constexpr std::size_t kLifetimeDigits = 6;
constexpr std::size_t kGuidCharacters = 36;

bool AllDigits(std::string_view text)
{
  // The unsigned parameter matters because isdigit is undefined for negative char values. An empty
  // text passes, so the caller checks the length first.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::optional<std::int64_t> ParseLifetimeText(std::string_view text)
{
  // Just the length is checked, not the range of each pair: "010203" gives 86400 + 7200 + 180 =
  // 93780 seconds.
  if (text.size() != kLifetimeDigits)
    return std::nullopt;
  const std::int64_t days = profile::ParseInt(text.substr(0, 2));
  const std::int64_t hours = profile::ParseInt(text.substr(2, 2));
  const std::int64_t minutes = profile::ParseInt(text.substr(4, 2));
  return days * 86400 + hours * 3600 + minutes * 60;
}

std::string FormatLifetimeText(std::int64_t seconds)
{
  // For 90061 seconds this gives 1 day, 25 - 24 = 1 hour and 1501 - 1500 = 1 minute; the odd
  // second is dropped, so the text reads back as 90060.
  const std::int64_t days = seconds / 86400;
  const std::int64_t hours = seconds / 3600 - days * 24;
  const std::int64_t minutes = seconds / 60 - (seconds / 3600) * 60;
  char text[64];
  // Two digits are a minimum width, so a lifetime must be non-negative and under 100 days to give
  // six characters.
  std::snprintf(text, sizeof text, "%02lld%02lld%02lld", static_cast<long long>(days), static_cast<long long>(hours),
                static_cast<long long>(minutes));
  return text;
}

std::string MakeLifetimeTempFileName(std::int64_t lifetimeSeconds, const std::string& guid,
                                     const std::string& extension)
{
  return std::string(kLifetimePrefix) + FormatLifetimeText(lifetimeSeconds) + "!" + guid + "." + extension;
}

std::string MakeNamedTempFileName(const std::string& name, const std::string& extension)
{
  return std::string(kNamedPrefix) + name + "." + extension;
}

bool IsModuleTempFileName(std::string_view name)
{
  if (name.substr(0, kLifetimePrefix.size()) == kLifetimePrefix) {
    const std::string_view rest = name.substr(kLifetimePrefix.size());
    // Six digits, "!", 36 GUID characters and "." make 44 characters; this test keeps the fixed
    // positions used below within the text.
    if (rest.size() < kLifetimeDigits + 1 + kGuidCharacters + 1)
      return false;
    const std::string_view guid = rest.substr(kLifetimeDigits + 1, kGuidCharacters);
    return AllDigits(rest.substr(0, kLifetimeDigits)) && rest[kLifetimeDigits] == '!' && IsGuidText(guid) &&
           guid.front() != '{' && rest[kLifetimeDigits + 1 + kGuidCharacters] == '.';
  }
  if (name.substr(0, kNamedPrefix.size()) == kNamedPrefix) {
    const std::size_t dot = name.rfind('.');
    // npos is the largest value and would pass the comparison by itself, hence the separate test.
    return dot != std::string_view::npos && dot >= kNamedPrefix.size();
  }
  return false;
}
