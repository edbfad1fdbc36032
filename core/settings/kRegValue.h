#pragma once
// Typed, cached access to one registry value: bound by a single path text, read when constructed,
// served from the cache afterwards and written only when it changes. Reads fall back to the default
// and writes fail silently; the read and written flags tell what happened.

#include "registry/HKEY.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The key path and the value name of a path text such as "Software\Hembrix\Test\Value": leading
// backslashes go, the key path is what precedes the last backslash (without trailing backslashes) and
// the value name what follows it (a path ending in a backslash names the key's default value).
struct RegValuePath {
  std::string keyPath;
  std::string valueName;
};
RegValuePath SplitRegValuePath(std::string_view path);

// Two signed 32-bit numbers kept as one 8-byte REG_BINARY value, first then second, little-endian.
using RegPair = std::pair<std::int32_t, std::int32_t>;

// T is one of the three kinds below; each has its registry type.
template <typename T>
class kRegValue {
public:
  kRegValue() = default;
  // Binds the value and reads it at once. The cache holds the default until a read succeeds.
  kRegValue(std::string_view path, T defaultValue, bool force = false, HKEY root = HKEY_CURRENT_USER);

  // The cached value; read again when nothing was read yet or with the force flag.
  T Get();
  // Writes the value when it differs from the cache (not from the registry) or with the force flag.
  void Set(const T& value);

  bool WasRead() const { return m_read; }
  bool WasWritten() const { return m_written; }
  const std::string& KeyPath() const { return m_keyPath; }
  const std::string& ValueName() const { return m_valueName; }

private:
  T Read();
  void Write();

  HKEY m_root = HKEY_CURRENT_USER;
  std::string m_valueName;
  std::string m_keyPath;
  T m_value{};
  T m_default{};
  bool m_read = false;
  bool m_written = false;
  bool m_force = false;
};

// A REG_DWORD value.
using kRegDword = kRegValue<std::uint32_t>;
// A REG_SZ text value.
using kRegString = kRegValue<std::string>;
// A REG_BINARY pair of numbers.
using kRegPair = kRegValue<RegPair>;
