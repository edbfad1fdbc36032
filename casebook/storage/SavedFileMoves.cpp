#include "casebook/storage/SavedFileMoves.h"

#include "core/base/Log.h"
#include "core/seams/module/ServiceSlot.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
ServiceSlot<FileStepFault> gFileStepFault;
}  // namespace

FileStepFault SetFileStepFault(FileStepFault services)
{
  return gFileStepFault.Exchange(std::move(services));
}

FileStepFault GetFileStepFault()
{
  return gFileStepFault.Get();
}

namespace {

constexpr std::size_t kCopyBlock = 64 * 1024;

// Runs a system call that answers -1 with errno set, unless the step is made to fail; 0 or errno.
template <class Call>
int RunStep(std::string_view step, Call call)
{
  if (const int injected = FileStepFailure(step))
    return injected;
  return call() == -1 ? errno : 0;
}

class FileDescriptor {
public:
  explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
  ~FileDescriptor()
  {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return m_fd; }
  // Closes now; errno of a failed close, else 0.
  int Close()
  {
    const int fd = m_fd;
    m_fd = -1;
    return fd >= 0 && ::close(fd) == -1 ? errno : 0;
  }

private:
  int m_fd;
};

int SyncPath(std::string_view step, const std::filesystem::path& path, int flags)
{
  if (const int injected = FileStepFailure(step))
    return injected;
  FileDescriptor file(::open(path.c_str(), flags | O_CLOEXEC));
  if (file.Get() < 0)
    return errno;
  return ::fsync(file.Get()) == -1 ? errno : 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
  const std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// After the new file took the target's name: the folder entry is flushed so the rename survives a
// crash. The target is replaced either way, so a failure is only logged.
void SyncFolderAfterRename(const std::filesystem::path& target)
{
  if (const int failure = SyncPath("sync folder", FolderOf(target), O_RDONLY | O_DIRECTORY))
    QLOG(kLogWarning) << "The folder of " << target.string() << " was not flushed: " << std::strerror(failure);
}

// Copies the source's bytes into the open file, reporting the share copied after each block.
int CopyBytes(const std::filesystem::path& source, int targetFd, const MoveProgress& progress)
{
  if (const int injected = FileStepFailure("copy"))
    return injected;
  FileDescriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat sourceStat {};
  if (input.Get() < 0 || ::fstat(input.Get(), &sourceStat) == -1)
    return errno;
  const auto total = static_cast<std::uint64_t>(sourceStat.st_size);
  std::vector<char> block(kCopyBlock);
  std::uint64_t done = 0;
  for (;;) {
    const ssize_t got = ::read(input.Get(), block.data(), block.size());
    if (got == -1) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    if (got == 0)
      break;
    for (ssize_t written = 0; written < got;) {
      const ssize_t put = ::write(targetFd, block.data() + written, static_cast<std::size_t>(got - written));
      if (put == -1) {
        if (errno == EINTR)
          continue;
        return errno;
      }
      written += put;
    }
    done += static_cast<std::uint64_t>(got);
    if (progress)
      progress(WholePercent(done, total));
  }
  if (total == 0 && progress)
    progress(WholePercent(0, 0));
  return 0;
}

// Across file systems: a new file beside the target takes the bytes, is flushed and renamed over the
// target; the new file is removed again when a step fails.
int CopyOverTarget(const std::filesystem::path& source, const std::filesystem::path& target,
                   const MoveProgress& progress)
{
  std::string pattern = (FolderOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
  if (const int injected = FileStepFailure("create copy"))
    return injected;
  FileDescriptor copy(::mkostemp(pattern.data(), O_CLOEXEC));
  if (copy.Get() < 0)
    return errno;
  const std::filesystem::path copyPath(pattern);
  int failure = CopyBytes(source, copy.Get(), progress);
  if (failure == 0)
    failure = RunStep("sync copy", [&] { return ::fsync(copy.Get()); });
  if (const int closed = copy.Close(); failure == 0)
    failure = closed;
  if (failure == 0)
    failure = RunStep("rename copy", [&] { return ::rename(copyPath.c_str(), target.c_str()); });
  if (failure != 0) {
    ::unlink(copyPath.c_str());
    return failure;
  }
  SyncFolderAfterRename(target);
  if (const int removed = RunStep("remove source", [&] { return ::unlink(source.c_str()); }))
    QLOG(kLogWarning) << "The moved file " << source.string() << " was left behind: " << std::strerror(removed);
  return 0;
}

bool MoveIntoPlace(const std::filesystem::path& source, const std::filesystem::path& target, std::string& error,
                   const MoveProgress& progress)
{
  // Write-through: the bytes reach the disk before the name points at them.
  int failure = SyncPath("sync source", source, O_RDWR);
  if (failure == 0) {
    failure = RunStep("rename", [&] { return ::rename(source.c_str(), target.c_str()); });
    if (failure == 0)
      SyncFolderAfterRename(target);
    else if (failure == EXDEV)
      failure = CopyOverTarget(source, target, progress);
  }
  if (failure == 0)
    return true;
  error = std::strerror(failure);
  QLOG(kLogError) << "Unable to move " << source.string() << " to " << target.string() << ": " << error;
  return false;
}

}  // namespace

int FileStepFailure(std::string_view step)
{
  const FileStepFault fault = gFileStepFault.Get();
  return fault ? fault(step) : 0;
}

int WholePercent(std::uint64_t done, std::uint64_t total)
{
  if (total == 0)
    return 100;
  // Half away from zero for non-negative shares: (200 * done + total) / (2 * total), in 128 bits so
  // that files of any size cannot overflow the product.
  const unsigned __int128 numerator = static_cast<unsigned __int128>(done) * 200 + total;
  const unsigned __int128 denominator = static_cast<unsigned __int128>(total) * 2;
  return static_cast<int>(numerator / denominator);
}

bool MoveFileToTarget(const std::string& source, const std::string& target, std::string& error,
                      const MoveProgress& progress)
{
  return MoveIntoPlace(source, target, error, progress);
}

bool ReplaceSavedFile(const std::string& source, const std::string& target, std::string& error)
{
  return MoveIntoPlace(source, target, error, {});
}
