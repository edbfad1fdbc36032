/*
 * Carries out file operations as system calls on one descriptor and turns errno values into
 * CFileException. Operations on the contents first require an open descriptor; -1 means closed.
 * Read and Write repeat interrupted or partial calls, so a caller sees a short count only at the
 * end of the data. The m_owns flag decides whether Close, Abort and a new Open really close the
 * descriptor or merely let go of it.
 */
#include "afx/CFile.h"

#include "afx/CFileException.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile(int fd, bool owns) : m_fd(fd), m_owns(owns) {}

CFile::CFile(const std::filesystem::path& path, UINT openFlags)
{
  CFileException error(CFileException::none);
  if (!Open(path, openFlags, &error))
    throw error;
}

CFile::~CFile()
{
  // Inside a destructor this call runs CFile's own Abort, even when the object was of a derived
  // class.
  Abort();
}

bool CFile::Open(const std::filesystem::path& path, UINT openFlags, CFileException* error)
{
  Abort();
  int flags = O_CLOEXEC;
  // Only the two low bits pick the access; 0x1002, for example, gives O_RDWR and O_CREAT, with
  // O_TRUNC because modeNoTruncate is missing.
  switch (openFlags & 0x3) {
  case modeWrite:
    flags |= O_WRONLY;
    break;
  case modeReadWrite:
    flags |= O_RDWR;
    break;
  default:
    flags |= O_RDONLY;
    break;
  }
  if (openFlags & modeCreate) {
    flags |= O_CREAT;
    if (!(openFlags & modeNoTruncate))
      flags |= O_TRUNC;
  }
  int fd;
  do
    fd = ::open(path.c_str(), flags, 0666);
  while (fd < 0 && errno == EINTR);
  // A folder opens for reading on this system; as a file it is access denied, as it is on Windows.
  struct stat status {};
  if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    fd = -1;
    errno = EISDIR;
  }
  if (fd < 0) {
    // Kept at once, since building the strings and the exception may change errno.
    const int saved = errno;
    if (error)
      *error = CFileException(CFileException::FromErrno(saved), saved, path.string());
    return false;
  }
  m_fd = fd;
  m_owns = true;
  m_path = path.string();
  return true;
}

void CFile::RequireOpen() const
{
  if (m_fd < 0)
    throw CFileException(CFileException::invalidFile, 0, m_path);
}

void CFile::ThrowErrno(int error) const
{
  throw CFileException(CFileException::FromErrno(error), error, m_path);
}

UINT CFile::Read(void* buffer, UINT count)
{
  RequireOpen();
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    const ssize_t got = ::read(m_fd, out + done, count - done);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      ThrowErrno(errno);
    }
    // End of the data; CArchive::Read takes a short count as exactly that.
    if (got == 0)
      break;
    done += static_cast<UINT>(got);
  }
  return done;
}

void CFile::Write(const void* buffer, UINT count)
{
  RequireOpen();
  const auto* in = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    const ssize_t put = ::write(m_fd, in + done, count - done);
    if (put < 0) {
      if (errno == EINTR)
        continue;
      ThrowErrno(errno);
    }
    done += static_cast<UINT>(put);
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
  RequireOpen();
  const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  const off_t position = ::lseek(m_fd, offset, whence);
  if (position < 0)
    ThrowErrno(errno);
  return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetPosition() const
{
  RequireOpen();
  const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
  if (position < 0)
    ThrowErrno(errno);
  return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const
{
  RequireOpen();
  struct stat info {};
  if (::fstat(m_fd, &info) != 0)
    ThrowErrno(errno);
  return static_cast<ULONGLONG>(info.st_size);
}

void CFile::SetLength(ULONGLONG length)
{
  RequireOpen();
  if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
    ThrowErrno(errno);
}

void CFile::Flush()
{
  RequireOpen();
  // A descriptor that cannot be synchronised, such as a pipe, reports EINVAL; that is not treated
  // as a failure.
  if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
    ThrowErrno(errno);
}

void CFile::Close()
{
  if (m_fd < 0)
    return;
  const int fd = m_fd;
  const bool owns = m_owns;
  // Cleared before ::close, so that a throw leaves the file closed and nothing later closes a
  // descriptor number that may have been reused.
  m_fd = -1;
  m_owns = false;
  if (owns && ::close(fd) != 0 && errno != EINTR)
    ThrowErrno(errno);
}

void CFile::Abort()
{
  if (m_fd >= 0 && m_owns)
    ::close(m_fd);
  m_fd = -1;
  m_owns = false;
}
