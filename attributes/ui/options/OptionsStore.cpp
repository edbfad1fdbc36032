/*
 * Builds typed reads and writes on the three text operations of a store, and implements those
 * operations on the application profile. ReadInt and ReadString go through the virtual Read, and
 * WriteInt through Write, so another store gets them unchanged.
 */
#include "attributes/ui/options/OptionsStore.h"

#include "core/settings/ProfileAccess.h"
#include "profile/ProfileFile.h"

int IOptionsStore::ReadInt(std::string_view section, std::string_view key, int defaultValue) const
{
  const std::optional<std::string> text = Read(section, key);
  // Empty text counts as absent here, whereas ReadString returns it as it is.
  if (!text || text->empty())
    return defaultValue;
  return profile::ParseInt(*text);
}

std::string IOptionsStore::ReadString(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const
{
  const std::optional<std::string> text = Read(section, key);
  return text ? *text : std::string(defaultValue);
}

void IOptionsStore::WriteInt(std::string_view section, std::string_view key, int value)
{
  Write(section, key, std::to_string(value));
}

std::optional<std::string> ProfileOptionsStore::Read(std::string_view section, std::string_view key) const
{
  // Read whole: a long value the sheet leaves untouched must compare equal and never come back cut.
  return profile::ReadString(profile::ApplicationProfile(), section, key);
}

void ProfileOptionsStore::Write(std::string_view section, std::string_view key, std::string_view text)
{
  IniWriteString(section, key, text);
}

void ProfileOptionsStore::Remove(std::string_view section, std::string_view key)
{
  // A null text, unlike an empty one, deletes the key.
  IniWriteString(section, key, nullptr);
}
