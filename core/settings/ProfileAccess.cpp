/*
 * Reads and writes settings in the application profile, asking for its path on each call so that a
 * newly set profile file takes effect at once. Both kinds of write end in Write, which checks the
 * names before it looks for a file.
 */
#include "core/settings/ProfileAccess.h"

#include "core/base/Log.h"
#include "profile/ProfileFile.h"

#include <optional>

namespace {

constexpr std::size_t kMaxValueCharacters = 4095;

// An absent text is handed on as a request to delete the key, whereas an empty text is stored as
// an empty value.
bool Write(std::string_view section, std::string_view key, std::optional<std::string_view> text)
{
  if (!profile::IsStorableName(section, key)) {
    QLOG(kLogWarning) << "Refused to write [" << section << "] " << key
                      << " to the profile file: the name would read back as another entry";
    return false;
  }
  const auto file = profile::ApplicationProfile();
  return !file.empty() && profile::WriteString(file, section, key, text);
}

}  // namespace

int IniReadInt(std::string_view section, std::string_view key, int defaultValue)
{
  auto text = profile::ReadString(profile::ApplicationProfile(), section, key);
  // An entry that is present but empty gives the default here, unlike in IniReadString, which
  // returns the empty text.
  if (!text || text->empty())
    return defaultValue;
  return profile::ParseInt(*text);
}

std::string IniReadString(std::string_view section, std::string_view key, std::string_view defaultValue)
{
  return profile::ReadString(profile::ApplicationProfile(), section, key, kMaxValueCharacters)
      .value_or(std::string(defaultValue));
}

std::string IniReadString(std::string_view section, std::string_view key, const char* defaultValue)
{
  return IniReadString(section, key, std::string_view(defaultValue ? defaultValue : ""));
}

bool IniWriteInt(std::string_view section, std::string_view key, int value)
{
  // The temporary string lives until the call returns, so the view of it stays valid during the
  // write.
  return IniWriteString(section, key, std::string_view(std::to_string(value)));
}

bool IniWriteString(std::string_view section, std::string_view key, std::string_view text)
{
  return Write(section, key, text);
}

bool IniWriteString(std::string_view section, std::string_view key, const char* text)
{
  // This branch is the one way to delete a key; the string_view overload stores even an empty
  // text.
  if (!text)
    return Write(section, key, std::nullopt);
  return IniWriteString(section, key, std::string_view(text));
}
