#pragma once
// A class identifier as a compound file stores it: 16 bytes, the first three groups little-endian.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace storage {

struct Clsid {
  std::array<std::uint8_t, 16> bytes{};

  bool IsNull() const;
  // "{00020906-0000-0000-C000-000000000046}": upper-case hex, braces included.
  std::string ToString() const;
  // Accepts the form ToString writes, braces optional, hex digits of either case; nothing else.
  static std::optional<Clsid> Parse(std::string_view text);

  friend bool operator==(const Clsid&, const Clsid&) = default;
};

}  // namespace storage
