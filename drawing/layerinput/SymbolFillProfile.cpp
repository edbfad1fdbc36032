/*
 * Builds the path of a symbol fill profile from a name and returns it only if the resolved file
 * lies directly in the profile folder.
 */
#include "drawing/layerinput/SymbolFillProfile.h"

#include "core/files/FileUtil.h"

#include <system_error>

std::filesystem::path SymbolFillProfilePath(const std::string& systemFolder, const std::string& name)
{
  // The length 3 keeps the NUL in the set; without it the string would stop after the backslash.
  static const std::string kForbidden("/\\\0", 3);
  if (systemFolder.empty() || name.empty() || name == "." || name == ".." ||
      name.find_first_of(kForbidden) != std::string::npos)
    return {};
  const std::filesystem::path folder(
      FileUtil::ResolvePathIgnoringCase((std::filesystem::path(systemFolder) / "SymbDev").string()));
  const std::filesystem::path file(FileUtil::ResolvePathIgnoringCase((folder / (name + ".xml")).string()));
  std::error_code error;
  const std::filesystem::path realFolder = std::filesystem::weakly_canonical(folder, error);
  if (error)
    return {};
  // weakly_canonical also accepts a file that does not exist, so callers must still expect loading
  // to fail.
  const std::filesystem::path realFile = std::filesystem::weakly_canonical(file, error);
  if (error || realFile.parent_path() != realFolder)
    return {};
  return file;
}
