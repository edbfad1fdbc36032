#include "core/files/PlainFileName.h"

bool IsPlainFileName(std::string_view name)
{
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::filesystem::path FileInFolder(const std::string& folder, std::string_view name)
{
  if (!IsPlainFileName(name))
    return {};
  // The folder's own path without "." and ".." steps; "x" keeps a trailing separator from counting.
  const std::filesystem::path inside = (std::filesystem::path(folder) / "x").lexically_normal().parent_path();
  const std::filesystem::path file = (inside / std::string(name)).lexically_normal();
  return file.parent_path() == inside ? file : std::filesystem::path();
}
