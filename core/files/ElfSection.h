#pragma once
// Reads one named section out of an ELF file (64-bit, little-endian, as this platform builds them),
// checking every offset and size against the file before it is used.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The bytes of the first section called `name`; nothing when the file cannot be read, is not such an
// ELF file, is damaged, or has no such section.
std::optional<std::vector<std::uint8_t>> ReadElfSection(const std::filesystem::path& file, std::string_view name);

// The section that carries a library's version record.
inline constexpr std::string_view kVersionSectionName = ".quenda_version";
