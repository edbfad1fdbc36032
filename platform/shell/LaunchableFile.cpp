#include "shell/LaunchableFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace launchable_file {

// Extensions, in lower case, of the files that run when opened: launchers, scripts, programs and
// packages of this desktop, and those a Windows compatibility layer runs.
constexpr std::array<std::string_view, 34> kRunningExtensions{
    "desktop", "kdelnk", "sh",  "bash", "csh", "ksh", "zsh", "fish", "run", "bin", "appimage", "so",
    "out",     "elf",    "deb", "rpm",  "jar", "py",  "pl",  "rb",   "exe", "com", "bat",      "cmd",
    "msi",     "scr",    "pif", "cpl",  "vbs", "vbe", "wsf", "ps1",  "lnk", "hta"};

std::string Lower(std::string_view text)
{
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view prefix)
{
  return bytes.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool RunsByName(std::string_view fileName)
{
  const std::string name = Lower(fileName.substr(fileName.find_last_of("/\\") + 1));
  // A versioned shared library: "libx.so.1".
  if (name.find(".so.") != std::string::npos)
    return true;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos)
    return false;
  const std::string_view extension = std::string_view(name).substr(dot + 1);
  return std::find(kRunningExtensions.begin(), kRunningExtensions.end(), extension) != kRunningExtensions.end();
}

bool RunsByContent(std::span<const std::uint8_t> bytes)
{
  bytes = bytes.first(std::min(bytes.size(), kLaunchableSniffBytes));
  // A UTF-8 byte order mark does not keep a launcher or script from being one.
  if (StartsWith(bytes, "\xEF\xBB\xBF"))
    bytes = bytes.subspan(3);
  if (StartsWith(bytes,
                 "\x7F"
                 "ELF") ||
      StartsWith(bytes, "MZ") || StartsWith(bytes, "#!"))
    return true;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.find("[Desktop Entry]") != std::string_view::npos;
}

}  // namespace launchable_file

bool IsLaunchableFile(std::string_view fileName, std::span<const std::uint8_t> leadingBytes)
{
  return launchable_file::RunsByName(fileName) || launchable_file::RunsByContent(leadingBytes);
}
