#pragma once
// Files a writer keeps locked (flock) while it writes them, left behind when it died.

#include <filesystem>
#include <functional>
#include <string>

namespace storage {

// Removes the files of the folder whose names `matches` accepts and that can be locked exclusively: each
// writer of such a file holds a lock on it while it lives, so one nobody holds was left by a writer that
// died.
void RemoveAbandonedFiles(const std::filesystem::path& folder, const std::function<bool(const std::string&)>& matches);
// The same for folders whose maker keeps a lock on the folder itself while it fills it: each abandoned
// one of the process's user is removed with everything in it.
void RemoveAbandonedFolders(const std::filesystem::path& parent,
                            const std::function<bool(const std::string&)>& matches);

}  // namespace storage
