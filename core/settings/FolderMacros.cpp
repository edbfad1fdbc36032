/*
 * Replaces "&name" macros in texts by folders, one macro per pass. ExpandFolderMacros feeds
 * ResolveFolderMacro its own output until no "&" is left or the limit is reached. Each name goes
 * to FolderForMacro, which asks the callbacks of the installed source or reads the profile.
 */
#include "core/settings/FolderMacros.h"

#include "core/base/Log.h"
#include "core/seams/module/ServiceSlot.h"
#include "core/settings/ProfileAccess.h"
#include "profile/ProfileFile.h"

#include <boost/algorithm/string/predicate.hpp>
#include <filesystem>
#include <utility>

namespace {
ServiceSlot<MacroFolderSource> gMacroFolderSource;

std::string Folder(const std::function<std::string()>& folder)
{
  return folder ? folder() : std::string();
}

std::string SystemFolderOf(const std::string& folder)
{
  // An empty folder gives the relative path "system", not an empty text.
  return (std::filesystem::path(folder) / "system").string();
}

// SysFldr and SysDataFldr are settled before the profile is read, so a [Symbolics] entry of either
// name has no effect here, while for PgmFldr a non-empty entry wins over the program folder.
std::string FolderForMacro(const std::string& name)
{
  if (boost::algorithm::iequals(name, "SysFldr"))
    return SystemFolderOf(Folder(gMacroFolderSource.Get().programFolder));
  if (boost::algorithm::iequals(name, "SysDataFldr"))
    return SystemFolderOf(Folder(gMacroFolderSource.Get().dataFolder));
  std::string folder = IniReadString("Symbolics", name, "");
  if (folder.empty() && boost::algorithm::iequals(name, "PgmFldr"))
    folder = Folder(gMacroFolderSource.Get().programFolder);
  return folder;
}
}  // namespace

MacroFolderSource SetMacroFolderSource(MacroFolderSource source)
{
  return gMacroFolderSource.Exchange(std::move(source));
}

std::string ResolveFolderMacro(std::string_view text)
{
  const std::size_t amp = text.find('&');
  if (amp == std::string_view::npos)
    return std::string(text);
  const std::size_t nameStart = amp + 1;
  std::size_t nameEnd = text.find_first_of(":;\\/\r\n", nameStart);
  if (nameEnd == std::string_view::npos)
    nameEnd = text.size();
  // In "&PgmFldr/system" the name runs from 1 up to the "/" at 8, so "PgmFldr" is looked up and
  // "/system" is appended to its folder.
  const std::string name(text.substr(nameStart, nameEnd - nameStart));
  std::size_t restStart = nameEnd;
  if (restStart < text.size() && (text[restStart] == '\r' || text[restStart] == '\n'))
    ++restStart;
  return std::string(text.substr(0, amp)) + FolderForMacro(name) + std::string(text.substr(restStart));
}

std::string ExpandFolderMacros(std::string_view text)
{
  std::string result(text);
  for (int expansions = 0; result.find('&') != std::string::npos; ++expansions) {
    if (expansions == kMaxFolderMacroExpansions) {
      QLOG(kLogWarning) << "Folder macros still unresolved after " << kMaxFolderMacroExpansions
                        << " expansions: " << result;
      break;
    }
    // Each pass removes one "&" but may bring in others from a [Symbolics] value, so the search
    // starts over on the whole text.
    result = ResolveFolderMacro(result);
  }
  return result;
}

std::vector<std::pair<std::string, std::string>> FolderSymbols()
{
  std::vector<std::pair<std::string, std::string>> symbols;
  for (std::string& name : profile::ReadKeys(profile::ApplicationProfile(), "Symbolics")) {
    std::string value = IniReadString("Symbolics", name, "");
    // The value has to be read before this line, because the name is moved away here.
    symbols.emplace_back(std::move(name), std::move(value));
  }
  return symbols;
}
