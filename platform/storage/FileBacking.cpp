#include "storage/FileBacking.h"

#include "storage/AbandonedFiles.h"
#include "storage/SizeLimitSignalBlock.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace storage {

namespace {

constexpr int kOpenAttempts = 8;
constexpr std::size_t kWriteBuffer = 1 << 20;
// The random letters of a new image file's name.
constexpr std::size_t kImageNameLetters = 6;

int LockOperation(Share share)
{
  return (share == Share::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
}

// Locks fd and checks that path still names the locked file: a commit by another process may have
// renamed a new file over it between our open and our lock.
Status LockAndConfirm(int fd, const std::filesystem::path& path, Share share, bool& stale)
{
  stale = false;
  if (flock(fd, LockOperation(share)) != 0)
    return errno == EWOULDBLOCK ? Status::ShareViolation : StatusFromErrno(errno, Status::LockViolation);
  struct stat opened {};
  struct stat named {};
  if (fstat(fd, &opened) != 0)
    return StatusFromErrno(errno, Status::ReadFault);
  if (!S_ISREG(opened.st_mode))
    return Status::AccessDenied;
  stale = stat(path.c_str(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev;
  return Status::Ok;
}

// Makes a new file "<prefix>" plus six random letters in the folder, as mkostemp does, but with the mode
// open gives a new file (0666 less the umask): the first image of a new document keeps that mode.
int CreateImageFile(const std::filesystem::path& folder, const std::string& prefix, std::string& name)
{
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(kImageNameLetters, ' ');
    for (char& letter : suffix)
      letter = kLetters[pick(random)];
    name = (folder / (prefix + suffix)).string();
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  errno = EEXIST;
  return -1;
}

// Gives the new image its name. Without replacing, an existing name fails with EEXIST; a file system
// that cannot rename that way gets a hard link and an unlink instead.
int PlaceImage(const std::string& from, const std::filesystem::path& to, bool replace)
{
  if (replace)
    return ::rename(from.c_str(), to.c_str());
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS)
    return -1;
  if (::link(from.c_str(), to.c_str()) != 0)
    return -1;
  ::unlink(from.c_str());
  return 0;
}

// Makes a rename in the folder durable.
Status SyncFolder(const std::filesystem::path& folder)
{
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0)
    return StatusFromErrno(errno, Status::WriteFault);
  const int synced = ::fsync(dir);
  const int error = errno;
  ::close(dir);
  return synced == 0 ? Status::Ok : StatusFromErrno(error, Status::WriteFault);
}

class FileSink : public ImageSink {
public:
  explicit FileSink(int fd) : fd_(fd) { buffer_.reserve(kWriteBuffer); }

  Status Write(const void* data, std::size_t count) override
  {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Large pieces (the chunks of stream contents) go out as they are, without a copy into the buffer.
    if (count >= kWriteBuffer) {
      if (const Status status = Flush(); !Succeeded(status))
        return status;
      return WriteAll(bytes, count);
    }
    while (count > 0) {
      const std::size_t take = std::min(count, kWriteBuffer - buffer_.size());
      buffer_.insert(buffer_.end(), bytes, bytes + take);
      bytes += take;
      count -= take;
      if (buffer_.size() == kWriteBuffer) {
        if (const Status status = Flush(); !Succeeded(status))
          return status;
      }
    }
    return Status::Ok;
  }

  Status Flush()
  {
    const Status status = WriteAll(buffer_.data(), buffer_.size());
    buffer_.clear();
    return status;
  }

private:
  Status WriteAll(const std::uint8_t* bytes, std::size_t count)
  {
    const SizeLimitSignalBlock sizeLimit;
    std::size_t done = 0;
    while (done < count) {
      const ssize_t wrote = ::write(fd_, bytes + done, count - done);
      if (wrote < 0 && errno == EINTR)
        continue;
      if (wrote <= 0)
        return StatusFromErrno(wrote < 0 ? errno : ENOSPC, Status::WriteFault);
      done += static_cast<std::size_t>(wrote);
    }
    return Status::Ok;
  }

  int fd_;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace

struct FileBacking::Handle {
  explicit Handle(int descriptor) : fd(descriptor) {}
  ~Handle() { ::close(fd); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  int fd;
};

namespace {

class FileImage : public ImageSource {
public:
  FileImage(std::shared_ptr<const void> keepAlive, int fd, std::uint64_t size)
      : keepAlive_(std::move(keepAlive)), fd_(fd), size_(size)
  {}

  std::uint64_t Size() const override { return size_; }

  Status ReadAt(std::uint64_t offset, void* out, std::size_t count) const override
  {
    if (offset > size_ || count > size_ - offset)
      return Status::CorruptFile;
    auto* bytes = static_cast<std::uint8_t*>(out);
    while (count > 0) {
      const ssize_t got = ::pread(fd_, bytes, count, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0)
        return Status::ReadFault;
      if (got == 0)
        return Status::CorruptFile;
      bytes += got;
      offset += static_cast<std::uint64_t>(got);
      count -= static_cast<std::size_t>(got);
    }
    return Status::Ok;
  }

private:
  std::shared_ptr<const void> keepAlive_;
  int fd_;
  std::uint64_t size_;
};

}  // namespace

Status StatusFromErrno(int error, Status otherwise)
{
  switch (error) {
  case ENOENT:
    return Status::FileNotFound;
  case ENOTDIR:
  case ENAMETOOLONG:
    return Status::PathNotFound;
  case EACCES:
  case EPERM:
  case EISDIR:
    return Status::AccessDenied;
  case EROFS:
    return Status::WriteProtected;
  case EEXIST:
    return Status::FileAlreadyExists;
  case ENOSPC:
    return Status::MediumFull;
  case EDQUOT:
    return Status::DiskFull;
  case EFBIG:
    return Status::FileSizeLimit;
  case ENOMEM:
    return Status::InsufficientMemory;
  case EWOULDBLOCK:
    return Status::ShareViolation;
  default:
    return otherwise;
  }
}

FileBacking::FileBacking(std::filesystem::path path, std::shared_ptr<Handle> handle, const OpenOptions& options)
    : path_(std::move(path)), handle_(std::move(handle)), options_(options)
{}

FileBacking::~FileBacking() = default;

Status FileBacking::OpenLocked(const std::filesystem::path& path, int flags, const OpenOptions& options,
                               std::unique_ptr<FileBacking>& out)
{
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
      return StatusFromErrno(errno, (flags & O_CREAT) ? Status::WriteFault : Status::ReadFault);
    auto handle = std::make_shared<Handle>(fd);
    // Commits replace the file a symbolic link leads to, never the link.
    std::error_code error;
    std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error)
      target = path;
    bool stale = false;
    if (const Status status = LockAndConfirm(fd, target, options.share, stale); !Succeeded(status))
      return status;
    if (!stale) {
      out.reset(new FileBacking(std::move(target), std::move(handle), options));
      return Status::Ok;
    }
  }
  return Status::ShareViolation;
}

Status FileBacking::Open(const std::filesystem::path& path, const OpenOptions& options,
                         std::unique_ptr<FileBacking>& out)
{
  return OpenLocked(path, options.access == Access::ReadWrite ? O_RDWR : O_RDONLY, options, out);
}

Status FileBacking::Create(const std::filesystem::path& path, CreateDisposition disposition, const OpenOptions& options,
                           std::unique_ptr<FileBacking>& out)
{
  if (options.access != Access::ReadWrite)
    return Status::InvalidParameter;
  const bool exclusive = disposition == CreateDisposition::FailIfExists;
  if (!exclusive) {
    const Status status = OpenLocked(path, O_RDWR, options, out);
    if (Succeeded(status))
      out->unsyncedFirstImage_ = !options.syncCreated;
    if (status != Status::FileNotFound)
      return status;
  } else if (struct stat info{}; ::lstat(path.c_str(), &info) == 0) {
    return Status::FileAlreadyExists;
  }
  out.reset(new FileBacking(path, nullptr, options));
  out->exclusive_ = exclusive;
  out->unsyncedFirstImage_ = !options.syncCreated;
  return Status::Ok;
}

std::shared_ptr<const ImageSource> FileBacking::Image() const
{
  if (!handle_)
    return std::make_shared<FileImage>(nullptr, -1, 0);
  struct stat info {};
  const std::uint64_t size = fstat(handle_->fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  return std::make_shared<FileImage>(handle_, handle_->fd, size);
}

std::filesystem::path FileBacking::ScratchFolder() const
{
  return path_.has_parent_path() ? path_.parent_path() : ".";
}

Status FileBacking::Replace(const std::function<Status(ImageSink&)>& write)
{
  if (options_.access != Access::ReadWrite)
    return Status::AccessDenied;
  const std::filesystem::path folder = ScratchFolder();
  const std::string prefix = "." + path_.filename().string() + ".";
  // A commit that died leaves its new image under a temporary name, unlocked. Only a holder of the
  // exclusive lock may sweep: nobody else can be committing the file then.
  if (options_.share == Share::Exclusive)
    RemoveAbandonedFiles(folder, [&](const std::string& name) {
      return name.size() == prefix.size() + kImageNameLetters && name.starts_with(prefix);
    });
  std::string name;
  const int fd = CreateImageFile(folder, prefix, name);
  if (fd < 0)
    return StatusFromErrno(errno, Status::WriteFault);
  auto handle = std::make_shared<Handle>(fd);
  const auto fail = [&](Status status) {
    ::unlink(name.c_str());
    return status;
  };
  // The new file is locked before it gets the name, so no other open can slip in between.
  if (flock(fd, LockOperation(options_.share)) != 0)
    return fail(Status::LockViolation);
  FileSink sink(fd);
  Status status = write(sink);
  if (Succeeded(status))
    status = sink.Flush();
  const bool sync = !unsyncedFirstImage_;
  if (Succeeded(status) && sync && ::fsync(fd) != 0)
    status = StatusFromErrno(errno, Status::WriteFault);
  if (!Succeeded(status))
    return fail(status);
  struct stat old {};
  if (handle_ && fstat(handle_->fd, &old) == 0)
    ::fchmod(fd, old.st_mode & 07777);
  if (PlaceImage(name, path_, !(exclusive_ && !handle_)) != 0)
    return fail(StatusFromErrno(errno, Status::WriteFault));
  // The name holds the new image from here on, whatever the folder sync says.
  handle_ = std::move(handle);
  exclusive_ = false;
  unsyncedFirstImage_ = false;
  return sync ? SyncFolder(folder) : Status::Ok;
}

}  // namespace storage
