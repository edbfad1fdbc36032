#pragma once
// The module's own pages are served to its browsers through a URI scheme of the module's, never from
// file addresses: a page of that scheme can read nothing but the program folder's "Zarnik" and "Map"
// folders, and only a page of that scheme talks to the bridge.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kProgramPageScheme = "quenda";
inline constexpr std::string_view kProgramPageOrigin = "quenda://program/";

// The address of a page given by its path relative to the program folder ("Map/index.html"). A path
// with a backslash uses it as a separator.
std::string ProgramPageUrl(std::string_view relativePath);

// True when the address is one of the scheme's.
bool IsProgramPageUrl(std::string_view url);

// The file that an address of the scheme names under the program folder, or nothing when the address
// is not one of the scheme's, leaves the "Zarnik" and "Map" folders (by "..", an encoded separator or a
// link pointing out of them) or names no regular file. Query and fragment are ignored.
std::optional<std::filesystem::path> ResolveProgramPage(const std::filesystem::path& programFolder,
                                                        std::string_view url);

// The content type a page's file is served with, by its extension.
std::string ProgramPageMimeType(const std::filesystem::path& file);
