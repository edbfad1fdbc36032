/*
 * Turns a symbol set path into an absolute file name, or into an empty string when the file may
 * not be opened. The folder list is built from the current globals and handed to the resolver by
 * the caller, so an empty list refuses every path.
 */
#include "control/iconpalette/SymbolSetPath.h"

#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/FolderMacros.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr unsigned kSymbolsFolder = 5;

}  // namespace

std::vector<std::string> SymbolLibraryFolders()
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return {};
  std::vector<std::string> folders{globals->GetSysFldr(kSymbolsFolder), globals->GetUserFldr()};
  // An empty name is no folder to compare with, so it is dropped here.
  std::erase(folders, std::string());
  return folders;
}

std::string ResolveSymbolSetPath(const std::string& path, const std::vector<std::string>& folders)
{
  const std::string expanded = ExpandFolderMacros(path);
  if (expanded.empty())
    return {};
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(expanded, error);
  if (error)
    return {};
  const bool inside = std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
    return FileUtil::IsBelowFolder(folder, absolute.string());
  });
  if (!inside)
    return {};
  // weakly_canonical accepts trailing parts that do not exist, and on an error it returns an empty
  // path, which callers read as a refusal.
  return std::filesystem::weakly_canonical(absolute, error).string();
}
