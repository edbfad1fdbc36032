#include "storage/FileBacking.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace storage {

namespace {

constexpr int kOpenAttempts = 8;
constexpr std::size_t kWriteBuffer = 1 << 20;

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

// A commit that died leaves its new image under a temporary name. Its process's lock went with it, so
// an image that can be locked is abandoned. Only a holder of the exclusive lock may sweep: nobody else
// can be committing the file then.
void RemoveAbandonedImages(const std::filesystem::path& folder, const std::string& prefix)
{
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(folder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error))
  {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
      continue;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(it->path().c_str());
    ::close(fd);
  }
}

class FileSink : public ImageSink {
public:
  explicit FileSink(int fd) : fd_(fd) { buffer_.reserve(kWriteBuffer); }

  Status Write(const void* data, std::size_t count) override
  {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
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
    std::size_t done = 0;
    while (done < buffer_.size()) {
      const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (wrote < 0 && errno == EINTR)
        continue;
      if (wrote <= 0)
        return StatusFromErrno(wrote < 0 ? errno : ENOSPC, Status::WriteFault);
      done += static_cast<std::size_t>(wrote);
    }
    buffer_.clear();
    return Status::Ok;
  }

private:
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
  case EROFS:
  case EISDIR:
    return Status::AccessDenied;
  case EEXIST:
    return Status::FileAlreadyExists;
  case ENOSPC:
    return Status::MediumFull;
  case EDQUOT:
    return Status::DiskFull;
  case EFBIG:
    return Status::FileTooLarge;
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

FileBacking::~FileBacking()
{
  if (created_)
    ::unlink(path_.c_str());
}

Status FileBacking::OpenLocked(const std::filesystem::path& path, int flags, const OpenOptions& options,
                               std::unique_ptr<FileBacking>& out)
{
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
      return StatusFromErrno(errno, (flags & O_CREAT) ? Status::WriteFault : Status::ReadFault);
    auto handle = std::make_shared<Handle>(fd);
    bool stale = false;
    if (const Status status = LockAndConfirm(fd, path, options.share, stale); !Succeeded(status))
      return status;
    if (!stale) {
      out.reset(new FileBacking(path, std::move(handle), options));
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
  const Status status = OpenLocked(path, O_RDWR | O_CREAT | (exclusive ? O_EXCL : 0), options, out);
  if (Succeeded(status))
    out->created_ = exclusive;
  return status;
}

std::shared_ptr<const ImageSource> FileBacking::Image() const
{
  struct stat info {};
  const std::uint64_t size = fstat(handle_->fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  return std::make_shared<FileImage>(handle_, handle_->fd, size);
}

Status FileBacking::Replace(const std::function<Status(ImageSink&)>& write)
{
  if (options_.access != Access::ReadWrite)
    return Status::AccessDenied;
  const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
  const std::string prefix = "." + path_.filename().string() + ".";
  if (options_.share == Share::Exclusive)
    RemoveAbandonedImages(folder, prefix);
  std::string pattern = (folder / (prefix + "XXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0)
    return StatusFromErrno(errno, Status::WriteFault);
  auto handle = std::make_shared<Handle>(fd);
  const auto fail = [&](Status status) {
    ::unlink(pattern.c_str());
    return status;
  };
  // The new file is locked before it gets the name, so no other open can slip in between.
  if (flock(fd, LockOperation(options_.share)) != 0)
    return fail(Status::LockViolation);
  FileSink sink(fd);
  Status status = write(sink);
  if (Succeeded(status))
    status = sink.Flush();
  if (Succeeded(status) && ::fsync(fd) != 0)
    status = StatusFromErrno(errno, Status::WriteFault);
  if (!Succeeded(status))
    return fail(status);
  struct stat old {};
  if (fstat(handle_->fd, &old) == 0)
    ::fchmod(fd, old.st_mode & 07777);
  if (::rename(pattern.c_str(), path_.c_str()) != 0)
    return fail(StatusFromErrno(errno, Status::WriteFault));
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  handle_ = std::move(handle);
  created_ = false;
  return Status::Ok;
}

}  // namespace storage
