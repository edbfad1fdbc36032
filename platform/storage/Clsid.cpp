#include "storage/Clsid.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace storage {

namespace {

// Position in the 16 bytes of each hex pair of the text form, in text order: the first three groups are
// stored little-endian, the last two as they read.
constexpr std::array<int, 16> kTextOrder = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::array<int, 4> kDashAfterPair = {4, 6, 8, 10};

}  // namespace

bool Clsid::IsNull() const
{
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::string Clsid::ToString() const
{
  std::string text = "{";
  for (int pair = 0; pair < 16; ++pair) {
    if (std::find(kDashAfterPair.begin(), kDashAfterPair.end(), pair) != kDashAfterPair.end())
      text += '-';
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", bytes[kTextOrder[pair]]);
    text += hex;
  }
  return text + "}";
}

std::optional<Clsid> Clsid::Parse(std::string_view text)
{
  if (text.size() == 38 && text.front() == '{' && text.back() == '}')
    text = text.substr(1, 36);
  if (text.size() != 36)
    return std::nullopt;
  Clsid clsid;
  std::size_t at = 0;
  for (int pair = 0; pair < 16; ++pair) {
    if (std::find(kDashAfterPair.begin(), kDashAfterPair.end(), pair) != kDashAfterPair.end()) {
      if (text[at] != '-')
        return std::nullopt;
      ++at;
    }
    unsigned value = 0;
    const char* end = text.data() + at + 2;
    if (std::from_chars(text.data() + at, end, value, 16).ptr != end)
      return std::nullopt;
    clsid.bytes[kTextOrder[pair]] = static_cast<std::uint8_t>(value);
    at += 2;
  }
  return clsid;
}

}  // namespace storage
