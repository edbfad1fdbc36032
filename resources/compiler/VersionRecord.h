#pragma once
// The version record of a library in the version-resource layout: a root node "VS_VERSION_INFO" whose
// value is the 52-byte fixed file information, then "StringFileInfo" with one string table (US English,
// Unicode) and "VarFileInfo" with its translation. Every node is its total length, value length and type
// (16 bits each), a NUL-terminated UTF-16 key, padding to 4 bytes, the value, padding to 4 bytes, then
// its children.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Builds the record from name/value pairs. "FileVersion" (four dot-separated numbers up to 65535) is
// required; "ProductVersion" defaults to it. Throws std::invalid_argument on a missing or bad version.
std::vector<std::uint8_t> BuildVersionRecord(const std::vector<std::pair<std::string, std::string>>& values);
