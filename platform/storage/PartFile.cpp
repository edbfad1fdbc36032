#include "storage/PartFile.h"

#include "storage/AbandonedFiles.h"
#include "storage/FileBacking.h"
#include "storage/Storage.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {

namespace {

constexpr int kCreateAttempts = 8;
constexpr std::string_view kSuffix = ".part";
// A compound file's commit writes its image at "." + name + "." + six letters, then renames it.
constexpr std::size_t kImageSuffixLength = 7;

bool AllDigits(std::string_view text)
{
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the name is the prefix, a number and ".part": one of the target's part files.
bool IsPartName(std::string_view name, std::string_view prefix)
{
  return name.size() > prefix.size() + kSuffix.size() && name.starts_with(prefix) && name.ends_with(kSuffix) &&
         AllDigits(name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size()));
}

// A part file, or the image file of a compound file committed at a part file's name.
bool IsLeftover(std::string_view name, std::string_view prefix)
{
  if (IsPartName(name, prefix))
    return true;
  return name.size() > 1 + kImageSuffixLength && name.front() == '.' && name[name.size() - kImageSuffixLength] == '.' &&
         IsPartName(name.substr(1, name.size() - 1 - kImageSuffixLength), prefix);
}

// Whether the path still names the open file.
bool Names(const std::filesystem::path& path, int fd)
{
  struct stat opened {};
  struct stat named {};
  return fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
         named.st_dev == opened.st_dev;
}

// 0, or the errno of opening or syncing.
int Sync(const std::filesystem::path& path, int flags)
{
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0)
    return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

}  // namespace

PartFile::PartFile(std::filesystem::path target) : m_target(std::move(target)), m_writePath(m_target)
{
  const std::filesystem::path folder = m_target.parent_path();
  const std::string prefix = "." + m_target.filename().string() + ".";
  RemoveAbandonedFiles(folder.empty() ? "." : folder,
                       [&](const std::string& name) { return IsLeftover(name, prefix); });
  thread_local std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::filesystem::path candidate = folder / (prefix + std::to_string(random()) + std::string(kSuffix));
    // Created here with the permissions a new file gets, so the target ends with those too.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST)
      continue;
    if (fd < 0)
      return;
    // A sweep elsewhere may take the new file between its creation and the lock: then it has no name.
    if (flock(fd, LOCK_SH) == 0 && Names(candidate, fd)) {
      m_lock = fd;
      m_writePath = candidate;
      return;
    }
    ::close(fd);
  }
}

PartFile::~PartFile()
{
  // Removed before its lock goes, so no sweep ever finds it unlocked.
  if (!m_committed && m_writePath != m_target)
    ::unlink(m_writePath.c_str());
  if (m_lock >= 0)
    ::close(m_lock);
}

Status PartFile::CreateStorage(bool transacted, std::unique_ptr<Storage>& out) const
{
  // Share::Exclusive would ask for the exclusive lock, which the part file's own shared lock refuses.
  return Storage::Create(m_writePath, CreateDisposition::Replace, {Access::ReadWrite, Share::DenyWrite, transacted},
                         out);
}

Status PartFile::Commit()
{
  if (m_writePath == m_target) {
    m_committed = true;
    return Status::Ok;
  }
  if (const int error = Sync(m_writePath, O_RDONLY); error != 0)
    return StatusFromErrno(error, Status::WriteFault);
  if (::rename(m_writePath.c_str(), m_target.c_str()) != 0)
    return StatusFromErrno(errno, Status::WriteFault);
  m_committed = true;
  const std::filesystem::path folder = m_target.parent_path();
  const int error = Sync(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
  return error == 0 ? Status::Ok : StatusFromErrno(error, Status::WriteFault);
}

}  // namespace storage
