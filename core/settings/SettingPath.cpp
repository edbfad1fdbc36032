/*
 * Brings folder texts from settings into a form that can be used and compared. ExpandSettingPath
 * matches the result against the disk, while the other two functions work on the text alone.
 */
#include "core/settings/SettingPath.h"

#include "core/files/FileUtil.h"
#include "core/settings/FolderMacros.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <filesystem>

namespace {

constexpr std::string_view kSeparators = "/\\";

std::string WithSlashes(std::string text)
{
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::string NormalFolder(std::string_view path)
{
  std::string normal = std::filesystem::path(WithSlashes(std::string(path))).lexically_normal().generic_string();
  // Normalising keeps a separator at the end, so "a/b/" would differ from "a/b"; the size test
  // preserves the root "/".
  while (normal.size() > 1 && normal.back() == '/')
    normal.pop_back();
  return normal;
}

}  // namespace

std::string ExpandSettingPath(std::string_view text)
{
  // Macros are expanded first because their folder values may bring in backslashes of their own.
  return FileUtil::ResolvePathIgnoringCase(WithSlashes(ExpandFolderMacros(text)));
}

std::string FolderLastComponent(std::string_view folder)
{
  const std::size_t end = folder.find_last_not_of(kSeparators);
  if (end == std::string_view::npos)
    return {};
  // For "a/b//" the last other character is at 2 and the separator before it at 1, which gives
  // "b".
  const std::size_t separator = folder.find_last_of(kSeparators, end);
  const std::size_t start = separator == std::string_view::npos ? 0 : separator + 1;
  return std::string(folder.substr(start, end + 1 - start));
}

bool SameFolderIgnoringCase(std::string_view a, std::string_view b)
{
  return !a.empty() && !b.empty() && boost::algorithm::iequals(NormalFolder(a), NormalFolder(b));
}
