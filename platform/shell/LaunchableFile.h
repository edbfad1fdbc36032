#pragma once
// Whether the desktop's "open" would run a file rather than show it: programs (ELF, Windows and DOS
// executables), shared libraries, scripts with an interpreter line, desktop launchers and the types
// the desktop or a Windows compatibility layer runs by their names. Opening such a file from a
// document made elsewhere runs code of unknown origin, so callers ask before they do.

#include <cstdint>
#include <span>
#include <string_view>

// How many leading bytes IsLaunchableFile looks at; fewer are fine.
inline constexpr std::size_t kLaunchableSniffBytes = 512;

// True when the file's name (its extension, compared without regard to case, or a ".so." version
// suffix) or its leading bytes mark it as something that runs.
bool IsLaunchableFile(std::string_view fileName, std::span<const std::uint8_t> leadingBytes);
