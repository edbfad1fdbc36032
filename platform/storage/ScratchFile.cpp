/*
 * Stores bytes in a file that is reached only through its descriptor. Create takes one of the
 * kMostOpen places, tries the given folder and then the temporary one; the destructor closes the
 * file and frees the place. Reads and writes pass their own offsets and loop until the whole count
 * is done.
 */
#include "storage/ScratchFile.h"

#include "storage/FileBacking.h"
#include "storage/SizeLimitSignalBlock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace storage {

namespace {

// O_TMPFILE where the file system has it; elsewhere a named file unlinked at once.
int OpenUnnamed(const std::filesystem::path& folder)
{
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // These errors can mean that O_TMPFILE is not supported here; any other is returned without
  // trying a named file.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
    return fd;
  std::string name = (folder / ".quenda-scratch-XXXXXX").string();
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0)
    ::unlink(name.c_str());
  return named;
}

}  // namespace

Status ScratchFile::Create(const std::filesystem::path& folder, std::unique_ptr<ScratchFile>& out)
{
  // Counting before testing keeps two threads from both taking the last place. With 63 open the
  // old value 63 passes; with 64 open the call fails and gives its place back.
  if (open_.fetch_add(1) >= kMostOpen) {
    --open_;
    return Status::TooManyOpenFiles;
  }
  int fd = folder.empty() ? -1 : OpenUnnamed(folder);
  if (fd < 0) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    fd = OpenUnnamed(error ? std::filesystem::path("/tmp") : temporary);
  }
  if (fd < 0) {
    // This is the error of the temporary folder, the last one tried.
    const int error = errno;
    --open_;
    return StatusFromErrno(error, Status::WriteFault);
  }
  out.reset(new ScratchFile(fd));
  return Status::Ok;
}

ScratchFile::~ScratchFile()
{
  ::close(fd_);
  --open_;
}

Status ScratchFile::WriteAt(std::uint64_t offset, const void* data, std::size_t count)
{
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const SizeLimitSignalBlock sizeLimit;
  while (count > 0) {
    const ssize_t wrote = ::pwrite(fd_, bytes, count, static_cast<off_t>(offset));
    if (wrote < 0 && errno == EINTR)
      continue;
    // A write of zero bytes sets no errno, so it is reported as a full disk instead of looping
    // forever.
    if (wrote <= 0)
      return StatusFromErrno(wrote < 0 ? errno : ENOSPC, Status::WriteFault);
    bytes += wrote;
    offset += static_cast<std::uint64_t>(wrote);
    count -= static_cast<std::size_t>(wrote);
  }
  return Status::Ok;
}

Status ScratchFile::ReadAt(std::uint64_t offset, void* out, std::size_t count) const
{
  auto* bytes = static_cast<std::uint8_t*>(out);
  while (count > 0) {
    const ssize_t got = ::pread(fd_, bytes, count, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR)
      continue;
    // Zero means the end of the file, so a read that runs past it fails rather than returning
    // fewer bytes.
    if (got <= 0)
      return Status::ReadFault;
    bytes += got;
    offset += static_cast<std::uint64_t>(got);
    count -= static_cast<std::size_t>(got);
  }
  return Status::Ok;
}

Status ScratchFile::SetSize(std::uint64_t size)
{
  const SizeLimitSignalBlock sizeLimit;
  while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR)
      return StatusFromErrno(errno, Status::WriteFault);
  }
  return Status::Ok;
}

}  // namespace storage
