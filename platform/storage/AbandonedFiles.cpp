#include "storage/AbandonedFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {

namespace {

// Removes the entries of the folder whose names `matches` accepts, of the type (and the process's user
// when `ownOnly`), that can be locked exclusively, while the name still leads to the entry locked here:
// a writer may have renamed another over it.
void RemoveUnlocked(const std::filesystem::path& folder, const std::function<bool(const std::string&)>& matches,
                    mode_t type, bool ownOnly, const std::function<void(const std::filesystem::path&)>& remove)
{
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(folder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error))
  {
    if (!matches(it->path().filename().string()))
      continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
      continue;
    struct stat opened {};
    struct stat named {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 && (opened.st_mode & S_IFMT) == type &&
        (!ownOnly || opened.st_uid == ::geteuid()) && ::lstat(it->path().c_str(), &named) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
      remove(it->path());
    ::close(fd);
  }
}

}  // namespace

void RemoveAbandonedFiles(const std::filesystem::path& folder, const std::function<bool(const std::string&)>& matches)
{
  RemoveUnlocked(folder, matches, S_IFREG, false, [](const std::filesystem::path& file) { ::unlink(file.c_str()); });
}

void RemoveAbandonedFolders(const std::filesystem::path& parent, const std::function<bool(const std::string&)>& matches)
{
  RemoveUnlocked(parent, matches, S_IFDIR, true, [](const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

}  // namespace storage
