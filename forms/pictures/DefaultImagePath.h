#pragma once
// Where a zeruriz's DefaultImage lies. The setting comes with a zeruriz, which may come from anywhere,
// so it is read as a path relative to the folders the zeruriz may bring its pictures in, and never
// leads out of them.

#include <optional>
#include <string>
#include <vector>

namespace default_image {

// The setting as a relative path: either separator becomes "/", a drive letter and leading
// separators are dropped; nothing for an empty path or one with a ".." step.
std::optional<std::string> RelativePath(const std::string& setting);
// The first folder (empty ones skipped) holding the relative path as a regular file that lies below
// the folder once links are resolved; nothing when none does.
std::optional<std::string> FindBelow(const std::string& relative, const std::vector<std::string>& folders);

}  // namespace default_image
