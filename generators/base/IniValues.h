#pragma once
// The run's text helpers: a value of an INI file, every occurrence of a text replaced, and the folder
// and base name of a path.

#include <filesystem>
#include <string>
#include <string_view>

namespace generators {

// The value of section/key (names without regard to case, the first occurrence winning), whole
// however long; `fallback` when the file, the section or the key is missing; empty for a key with an
// empty value. Never fails.
std::string ReadIniValue(std::string_view section, std::string_view key, std::string_view fallback,
                         const std::filesystem::path& file);

// Every occurrence of `find` replaced, case-sensitive, left to right; the search goes on behind each
// inserted replacement, so a replacement is never searched again. An empty `find` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

// The path up to and including its last "\", else its last "/"; the whole path without either.
std::string GetFolderPart(std::string_view path);

// The name behind the path's last "\" or "/", whichever comes later; the whole path without either.
std::string GetFileName(std::string_view path);

// The name behind the last "\" (else "/") without its last "." and what follows; a name without "."
// is the name itself.
std::string GetBaseName(std::string_view path);

}  // namespace generators
