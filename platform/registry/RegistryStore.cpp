#include "registry/RegistryStore.h"

#include "registry/RegError.h"
#include "registry/RegText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string SystemError(const std::string& what, const fs::path& path)
{
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// Holds flock on the companion lock file for its lifetime.
class FileLock {
public:
  FileLock(const fs::path& file, bool exclusive)
  {
    const fs::path lockPath = file.string() + ".lock";
    std::error_code ec;
    fs::create_directories(lockPath.parent_path(), ec);
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
      throw RegistryError(exclusive ? ERROR_WRITE_FAULT : ERROR_READ_FAULT, SystemError("cannot open", lockPath));
    int rc;
    do
      rc = ::flock(fd_, exclusive ? LOCK_EX : LOCK_SH);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      ::close(fd_);
      throw RegistryError(exclusive ? ERROR_WRITE_FAULT : ERROR_READ_FAULT, SystemError("cannot lock", lockPath));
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

void WriteUnlocked(const fs::path& file, const RegTree& tree)
{
  const std::string text = FormatRegText(tree);
  const fs::path temp = file.string() + ".tmp." + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    throw RegistryError(ERROR_WRITE_FAULT, SystemError("cannot create", temp));
  try {
    WriteAll(fd, text, temp);
    if (::fsync(fd) != 0)
      throw RegistryError(ERROR_WRITE_FAULT, SystemError("cannot flush", temp));
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  ::close(fd);
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string message = SystemError("cannot replace", file);
    ::unlink(temp.c_str());
    throw RegistryError(ERROR_WRITE_FAULT, message);
  }
  const int dir =
      ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

RegistryStore::RegistryStore(fs::path file) : file_(std::move(file)) {}

fs::path RegistryStore::DefaultPath()
{
  if (const char* file = std::getenv("QUENDA_REGISTRY_FILE"); file && *file)
    return file;
  fs::path folder;
  if (const char* appdata = std::getenv("QUENDA_USER_APPDATA"); appdata && *appdata)
    folder = appdata;
  else if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    folder = config;
  else if (const char* home = std::getenv("HOME"); home && *home)
    folder = fs::path(home) / ".config";
  else
    folder = fs::temp_directory_path();
  return folder / "quenda" / "registry.reg";
}

RegTree RegistryStore::Read() const
{
  FileLock lock(file_, false);
  return ReadUnlocked(file_);
}

void RegistryStore::Update(const std::function<bool(RegTree&)>& change) const
{
  FileLock lock(file_, true);
  RegTree tree = ReadUnlocked(file_);
  if (change(tree))
    WriteUnlocked(file_, tree);
}
