/*
 * Maps between page paths, addresses of the module's scheme and files on disk. Resolving an
 * address goes from text to file system: the query and fragment are cut off, the path is split and
 * decoded, the first segment is matched against the page folders, and the result is checked again
 * after links are followed. Each stage returns nothing on failure, so a caller gets either an
 * existing regular file or no file at all.
 */
#include "web/ProgramPages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <system_error>
#include <utility>
#include <vector>

namespace {
// The folders under the program folder that hold pages.
constexpr std::array<std::string_view, 2> kPageFolders = {"Zarnik", "Map"};

// The path's segments with percent escapes decoded; nothing for a broken escape or a segment that
// could name something else than a plain entry ("", ".", "..", a separator or NUL inside).
std::optional<std::vector<std::string>> DecodeSegments(std::string_view path)
{
  std::vector<std::string> segments;
  std::size_t start = 0;
  // The bound includes path.size() so that a trailing slash gives a last, empty segment: "Map/" is
  // refused, and so is an empty path.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    std::string segment;
    for (std::size_t i = start; i < end; ++i) {
      if (path[i] != '%') {
        segment += path[i];
        continue;
      }
      // Both digits must lie within this segment: for "%4" at the end, i + 2 equals end and the
      // path is refused.
      if (i + 2 >= end)
        return std::nullopt;
      unsigned code = 0;
      const char* digits = path.data() + i + 1;
      // Parsing has to consume both characters: "%4g" stops after the 4 and is refused.
      if (std::from_chars(digits, digits + 2, code, 16).ptr != digits + 2)
        return std::nullopt;
      segment += static_cast<char>(code);
      i += 2;
    }
    // Checked after decoding, so "%2e%2e" is caught as ".." and "%2F" as a separator. The length 3
    // is given because the set contains a NUL, which would otherwise end it.
    if (segment.empty() || segment == "." || segment == ".." ||
        segment.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
      return std::nullopt;
    segments.push_back(std::move(segment));
    start = end + 1;
  }
  return segments;
}

bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file)
{
  // Compares whole path components, not characters: "/p/Map2/a" is not inside "/p/Map". The folder
  // itself does not count as inside, since nothing of the file is left over.
  const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folderEnd == folder.end() && fileAt != file.end();
}
}  // namespace

std::string ProgramPageUrl(std::string_view relativePath)
{
  std::string path(relativePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  // A leading slash would produce an empty first segment, which ResolveProgramPage refuses.
  path.erase(0, path.find_first_not_of('/'));
  return std::string(kProgramPageOrigin) + path;
}

bool IsProgramPageUrl(std::string_view url)
{
  return url.starts_with(kProgramPageOrigin);
}

std::optional<std::filesystem::path> ResolveProgramPage(const std::filesystem::path& programFolder,
                                                        std::string_view url)
{
  if (!IsProgramPageUrl(url) || programFolder.empty())
    return std::nullopt;
  std::string_view path = url.substr(kProgramPageOrigin.size());
  path = path.substr(0, path.find_first_of("?#"));
  const auto segments = DecodeSegments(path);
  if (!segments || segments->size() < 2 ||
      std::find(kPageFolders.begin(), kPageFolders.end(), segments->front()) == kPageFolders.end())
    return std::nullopt;
  std::filesystem::path file = programFolder;
  for (const std::string& segment : *segments)
    file /= segment;
  // A link inside the page folders may not lead out of them.
  std::error_code error;
  // The page folder is resolved as well, so both sides of the comparison are free of links even
  // when the program folder is reached through one. A path that does not exist fails here.
  const auto pageFolder = std::filesystem::canonical(programFolder / segments->front(), error);
  if (error)
    return std::nullopt;
  const auto target = std::filesystem::canonical(file, error);
  if (error || !IsInside(pageFolder, target) || !std::filesystem::is_regular_file(target, error))
    return std::nullopt;
  return target;
}

std::string ProgramPageMimeType(const std::filesystem::path& file)
{
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {".html", "text/html"}, {".htm", "text/html"},         {".js", "text/javascript"}, {".mjs", "text/javascript"},
      {".css", "text/css"},   {".json", "application/json"}, {".svg", "image/svg+xml"},  {".png", "image/png"},
      {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},       {".gif", "image/gif"},      {".ico", "image/x-icon"},
      {".woff", "font/woff"}, {".woff2", "font/woff2"},      {".ttf", "font/ttf"},       {".xml", "application/xml"},
      {".txt", "text/plain"},
  };
  std::string extension = file.extension().string();
  // The table is in lower case, so "A.HTML" is found as ".html". The unsigned char matters because
  // tolower is undefined for negative values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [suffix, type] : kTypes)
    if (extension == suffix)
      return std::string(type);
  return "application/octet-stream";
}
