#pragma once
// The file a picture from a camera is copied into. The camera names the picture, and a camera is
// outside input: its name is cut to a plain file name before it is joined to the per-user folder,
// and the file is made anew, never over one that is there.

#include <cstdio>
#include <filesystem>
#include <string>

namespace transfer_file {

// The last path component of `name` without control characters; "" for a name that leaves nothing
// usable ("", ".", "..").
std::string CleanName(const std::string& name);

// The name the picture is filed under: the camera's name cleaned, or else the cleaned object
// identifier followed by ".data".
std::string TargetName(const std::string& originalName, const std::string& objectId);

// Creates a new file for `name` in `folder`, adding " (2)", " (3)" ... before the extension while
// the name is taken. `path` receives the path tried last; null when no file could be made.
std::FILE* CreateExclusive(const std::filesystem::path& folder, const std::string& name, std::filesystem::path& path);

}  // namespace transfer_file
