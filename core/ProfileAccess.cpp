/*
 * Reads and writes integers and texts in the application profile. The integer writer and the
 * C-string overloads convert their arguments and hand over to the string_view forms, which look up
 * the profile path on each call.
 */
#include "core/ProfileAccess.h"

#include "profile/ProfileFile.h"

#include <optional>

namespace {

constexpr std::size_t kMaxValueCharacters = 4095;

// Cuts UTF-8 text after max characters (code points), never inside one.
std::string CutCharacters(std::string text, std::size_t max) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes (10xxxxxx) belong to the character before them and are not counted.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // With max 2, "aéb" is cut when 'b' is reached at byte 3, which keeps both bytes of 'é'.
    if (count++ == max) {
      text.resize(i);
      break;
    }
  }
  return text;
}

}  // namespace

int IniReadInt(std::string_view section, std::string_view key, int defaultValue) {
  auto text = profile::ReadString(profile::ApplicationProfile(), section, key);
  // An empty value counts as missing; other text goes to the parser, not to the default.
  if (!text || text->empty()) return defaultValue;
  return profile::ParseInt(*text);
}

std::string IniReadString(std::string_view section, std::string_view key, std::string_view defaultValue) {
  auto text = profile::ReadString(profile::ApplicationProfile(), section, key);
  // The length limit applies to the default as well as to a stored value.
  return CutCharacters(text ? std::move(*text) : std::string(defaultValue), kMaxValueCharacters);
}

std::string IniReadString(std::string_view section, std::string_view key, const char* defaultValue) {
  return IniReadString(section, key, std::string_view(defaultValue ? defaultValue : ""));
}

bool IniWriteInt(std::string_view section, std::string_view key, int value) {
  return IniWriteString(section, key, std::string_view(std::to_string(value)));
}

bool IniWriteString(std::string_view section, std::string_view key, std::string_view text) {
  auto file = profile::ApplicationProfile();
  // Without a profile path the write fails before a file is touched.
  return !file.empty() && profile::WriteString(file, section, key, text);
}

bool IniWriteString(std::string_view section, std::string_view key, const char* text) {
  // Null is passed on as "no value", which is distinct from writing an empty text.
  if (!text) {
    auto file = profile::ApplicationProfile();
    return !file.empty() && profile::WriteString(file, section, key, std::nullopt);
  }
  // The explicit string_view picks the other overload; passing the pointer itself would recurse
  // forever.
  return IniWriteString(section, key, std::string_view(text));
}
