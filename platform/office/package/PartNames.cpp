/*
 * Converts between zip entry names, part names and relationship targets, purely as text and
 * without looking at which parts exist. Paths are split into segments, changed as a list and
 * joined again, so dots and slashes are handled in one place. PartNameOfEntry rejects malformed
 * entry names, while ResolveTarget and RelativeTarget translate in opposite directions between a
 * target and an absolute name.
 */
#include "office/package/PartNames.h"

#include "office/package/PackageError.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace office {
namespace {

// Keeps empty segments, so "a//b" gives "a", "", "b" and an empty path gives one empty segment.
// The result therefore has at least one element, which FolderOf relies on for its pop_back.
std::vector<std::string> Segments(std::string_view path)
{
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    segments.emplace_back(path.substr(start, end - start));
    // At the last segment end equals the size, so start lands one past it and the loop stops.
    start = end + 1;
  }
  return segments;
}

std::string Join(const std::vector<std::string>& segments)
{
  std::string path;
  for (const auto& segment : segments)
    path += "/" + segment;
  return path.empty() ? "/" : path;
}

// The folder segments of a part: all but its last.
std::vector<std::string> FolderOf(std::string_view part)
{
  auto segments = Segments(part.substr(part.starts_with('/') ? 1 : 0));
  segments.pop_back();
  return segments;
}

}  // namespace

std::string PartNameOfEntry(std::string_view entry)
{
  const bool bad = entry.empty() || entry.front() == '/' || entry.find('\\') != std::string_view::npos ||
                   std::ranges::any_of(Segments(entry), [](const std::string& segment) {
                     return segment.empty() || segment == "." || segment == "..";
                   });
  if (bad)
    throw PackageError("The package entry \"" + std::string(entry) + "\" has no valid part name.");
  return "/" + std::string(entry);
}

std::string EntryOfPartName(std::string_view part)
{
  return std::string(part.substr(part.starts_with('/') ? 1 : 0));
}

// From "/ppt/slides/slide1.xml", "../media/a.png" starts with ppt, slides; ".." drops slides,
// giving "/ppt/media/a.png".
std::string ResolveTarget(std::string_view source, std::string_view target)
{
  // An absolute target starts from the root, a relative one from the source's folder.
  std::vector<std::string> resolved = target.starts_with('/') ? std::vector<std::string>{} : FolderOf(source);
  for (const auto& segment : Segments(target.substr(target.starts_with('/') ? 1 : 0))) {
    if (segment.empty() || segment == ".")
      continue;
    if (segment == "..") {
      if (resolved.empty())
        throw PackageError("The relationship target \"" + std::string(target) + "\" of \"" + std::string(source) +
                           "\" leaves the package.");
      resolved.pop_back();
      continue;
    }
    resolved.push_back(segment);
  }
  return Join(resolved);
}

// From "/ppt/slides/slide1.xml" to "/ppt/media/a.png" one folder is shared, so the result is
// "../media/a.png". The part must begin with "/", as its first character is dropped unchecked.
std::string RelativeTarget(std::string_view source, std::string_view part)
{
  const auto folder = FolderOf(source);
  const auto target = Segments(part.substr(1));
  // Skip the folders both share, climb out of the rest of the source's, then descend.
  std::size_t shared = 0;
  // The bound on target keeps its last segment, the file name, from being counted as a shared
  // folder.
  while (shared < folder.size() && shared + 1 < target.size() && folder[shared] == target[shared])
    ++shared;
  std::string relative;
  for (std::size_t i = shared; i < folder.size(); ++i)
    relative += "../";
  for (std::size_t i = shared; i < target.size(); ++i)
    relative += target[i] + (i + 1 < target.size() ? "/" : "");
  return relative;
}

std::string RelationshipsPartOf(std::string_view part)
{
  if (part == "/")
    return "/_rels/.rels";
  // "/ppt/a.xml" becomes "/ppt/_rels/a.xml.rels".
  const auto slash = part.rfind('/');
  return std::string(part.substr(0, slash)) + "/_rels/" + std::string(part.substr(slash + 1)) + ".rels";
}

std::string ExtensionOf(std::string_view part)
{
  const auto slash = part.rfind('/');
  const auto dot = part.rfind('.');
  // A dot before the last slash belongs to a folder, so "/a.b/c" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return {};
  std::string extension(part.substr(dot + 1));
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension;
}

}  // namespace office
