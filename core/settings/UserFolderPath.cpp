#include "core/settings/UserFolderPath.h"

#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

#include <filesystem>

std::string ResolveInUserFolder(const std::string& name)
{
  if (name.find_first_of("/\\") != std::string::npos)
    return name;
  const kGlobals* globals = GetCurrentGlobals();
  const std::string folder = globals ? globals->GetUserFldr() : std::string();
  if (folder.empty())
    return {};
  // The folder may not have been needed before; the file in it is about to be written.
  FileUtil::EnsureDir(folder);
  return (std::filesystem::path(folder) / name).string();
}
