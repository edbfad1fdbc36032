#pragma once
// Access to the application profile file by section, key and default.
//
// Every read goes to the application profile file (profile::ApplicationProfile) and every write is
// visible to the next read; nothing is cached here. Until a profile file is set, reads give their
// defaults and writes fail.

#include <string>
#include <string_view>

// The integer the stored text starts with ("12abc" is 12, "abc" is 0); defaultValue when the key
// is absent or its value is empty.
int IniReadInt(std::string_view section, std::string_view key, int defaultValue);

// The stored text, cut to its first 4095 characters; defaultValue, as it is, when the key is absent. A null
// default counts as an empty text; a key present with an empty value gives "".
std::string IniReadString(std::string_view section, std::string_view key, const char* defaultValue);
std::string IniReadString(std::string_view section, std::string_view key, std::string_view defaultValue);

// Stores value formatted as a decimal number. False when the file cannot be written.
bool IniWriteInt(std::string_view section, std::string_view key, int value);

// Stores text; a null text deletes the key. False when the file cannot be written, and false with a
// log record when the names could not be read back as this entry (profile::IsStorableName).
bool IniWriteString(std::string_view section, std::string_view key, const char* text);
bool IniWriteString(std::string_view section, std::string_view key, std::string_view text);
