#include "registry/RegistryStore.h"

#include "registry/RegError.h"
#include "registry/RegText.h"
#include "shell/XdgFolders.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string SystemError(const std::string& what, const fs::path& path)
{
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// What changes each time a writer replaces the registry file: its identity and time stamp.
struct FileState {
  ino_t inode = 0;
  timespec modified{};
  bool operator==(const FileState& other) const
  {
    return inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
  }
};

FileState StateOf(const fs::path& file)
{
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0)
    return {};
  return {status.st_ino, status.st_mtim};
}

// Holds flock on the companion lock file for its lifetime. The wait is bounded only while no one makes
// progress: each write by another process starts it anew, so many busy writers are waited for, and a
// holder that never releases the lock is an error naming the lock file instead of a hang.
class FileLock {
public:
  FileLock(const fs::path& file, bool exclusive, std::chrono::milliseconds wait)
  {
    const fs::path lockPath = file.string() + ".lock";
    const LONG failure = exclusive ? ERROR_WRITE_FAULT : ERROR_READ_FAULT;
    std::error_code ec;
    fs::create_directories(lockPath.parent_path(), ec);
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
      throw RegistryError(failure, SystemError("cannot open", lockPath));
    auto deadline = std::chrono::steady_clock::now() + wait;
    FileState seen = StateOf(file);
    // Short polls first, so that an uncontended wait stays short; then at most 50 ms apart.
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
      if (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
        return;
      if (errno == EINTR)
        continue;
      if (errno != EWOULDBLOCK) {
        const std::string message = SystemError("cannot lock", lockPath);
        ::close(fd_);
        throw RegistryError(failure, message);
      }
      const auto now = std::chrono::steady_clock::now();
      if (const FileState state = StateOf(file); !(state == seen)) {
        seen = state;
        deadline = now + wait;
      }
      if (now >= deadline) {
        ::close(fd_);
        throw RegistryError(ERROR_LOCK_VIOLATION, "the registry is locked: another process has held " +
                                                      lockPath.string() + " for more than " +
                                                      std::to_string(wait.count()) + " ms");
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
  }
  ~FileLock() { ::close(fd_); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

private:
  int fd_ = -1;
};

RegTree ReadUnlocked(const fs::path& file)
{
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT)
      return RegTree();
    throw RegistryError(ERROR_READ_FAULT, SystemError("cannot open", file));
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      ::close(fd);
      throw RegistryError(ERROR_READ_FAULT, SystemError("cannot read", file));
    }
    if (n == 0)
      break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ParseRegText(text, file.string());
}

void WriteAll(int fd, std::string_view data, const fs::path& path)
{
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      throw RegistryError(ERROR_WRITE_FAULT, SystemError("cannot write", path));
    data.remove_prefix(static_cast<size_t>(n));
  }
}

// The file a write replaces: the path itself, or the final target when it is a symbolic link (which
// need not exist yet), so that the link survives the rename.
fs::path WriteTarget(const fs::path& file)
{
  constexpr int kMaxLinks = 40;
  fs::path target = file;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(target, ec))
      return target;
    const fs::path link = fs::read_symlink(target, ec);
    if (ec)
      throw RegistryError(ERROR_WRITE_FAULT, "cannot read the link " + target.string() + ": " + ec.message());
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  throw RegistryError(ERROR_WRITE_FAULT, "too many symbolic links from " + file.string());
}

// Removes the temporary files that writers killed between creating and renaming them left beside
// target. Only the lock holder writes, so a file whose process is gone is no one's.
void SweepStaleTemporaries(const fs::path& target)
{
  const std::string prefix = target.filename().string() + ".tmp.";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(target.parent_path().empty() ? "." : target.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    pid_t pid = 0;
    const char* digits = name.data() + prefix.size();
    const auto [end, error] = std::from_chars(digits, name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0)
      continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH)
      ::unlink(entry.path().c_str());
  }
}

void WriteUnlocked(const fs::path& file, const RegTree& tree)
{
  const fs::path target = WriteTarget(file);
  SweepStaleTemporaries(target);
  const std::string text = FormatRegText(tree);
  const fs::path temp = target.string() + ".tmp." + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    throw RegistryError(ERROR_WRITE_FAULT, SystemError("cannot create", temp));
  try {
    // The new file takes the permissions the user gave the old one.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
      throw RegistryError(ERROR_WRITE_FAULT, SystemError("cannot set the permissions of", temp));
    WriteAll(fd, text, temp);
    if (::fsync(fd) != 0)
      throw RegistryError(ERROR_WRITE_FAULT, SystemError("cannot flush", temp));
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  ::close(fd);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string message = SystemError("cannot replace", target);
    ::unlink(temp.c_str());
    throw RegistryError(ERROR_WRITE_FAULT, message);
  }
  const int dir =
      ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

RegistryStore::RegistryStore(fs::path file, std::chrono::milliseconds lockWait)
    : file_(std::move(file)), lockWait_(lockWait)
{}

fs::path RegistryStore::DefaultPath()
{
  if (const char* file = std::getenv("QUENDA_REGISTRY_FILE"); file && *file)
    return file;
  const shell::FolderAnswer config = shell::ResolveFolder(shell::XdgFolder::UserConfig);
  if (!config)
    throw RegistryError(ERROR_PATH_NOT_FOUND, "no folder for the registry file: " + config.error);
  return config.folder / "quenda" / "registry.reg";
}

RegTree RegistryStore::Read() const
{
  FileLock lock(file_, false, lockWait_);
  return ReadUnlocked(file_);
}

void RegistryStore::Update(const std::function<bool(RegTree&)>& change) const
{
  FileLock lock(file_, true, lockWait_);
  RegTree tree = ReadUnlocked(file_);
  if (change(tree))
    WriteUnlocked(file_, tree);
}
