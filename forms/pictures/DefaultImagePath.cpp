/*
 * Turns a picture setting into a relative path and looks it up in a list of folders, where the
 * first match wins.
 */
#include "forms/pictures/DefaultImagePath.h"

#include "core/files/FileUtil.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace default_image {

std::optional<std::string> RelativePath(const std::string& setting)
{
  std::string path = setting;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])) != 0)
    path.erase(0, 2);
  // "C:\Pics\car.png" is "/Pics/car.png" by now and ends as "Pics/car.png"; a path of separators
  // alone becomes empty.
  path.erase(0, path.find_first_not_of('/'));
  std::vector<std::string> parts;
  FileUtil::SplitPath(path, parts);
  if (parts.empty() || std::ranges::find(parts, "..") != parts.end())
    return std::nullopt;
  return path;
}

std::optional<std::string> FindBelow(const std::string& relative, const std::vector<std::string>& folders)
{
  for (const std::string& folder : folders) {
    if (folder.empty())
      continue;
    const std::string candidate = (std::filesystem::path(folder) / relative).string();
    // With an error code the file check returns false on failure instead of throwing, and the
    // search goes on.
    std::error_code error;
    if (FileUtil::IsBelowFolder(folder, candidate) && std::filesystem::is_regular_file(candidate, error))
      return candidate;
  }
  return std::nullopt;
}

}  // namespace default_image
