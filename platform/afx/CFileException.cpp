/*
 * Builds the exception that a file operation throws. The constructor formats a readable text for
 * the base class and keeps the cause, errno and file name as separate fields, while FromErrno
 * sorts errno values into the coarser causes.
 */
#include "afx/CFileException.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Cause 5 with errno 0 and the name a.txt gives "file error 5: a.txt"; a non-zero errno adds its
// system text in brackets after the number.
std::string Message(CFileException::Cause cause, int osError, const std::string& fileName)
{
  std::string text = "file error " + std::to_string(static_cast<int>(cause));
  if (osError != 0)
    text += std::string(" (") + std::strerror(osError) + ")";
  if (!fileName.empty())
    text += ": " + fileName;
  return text;
}

}  // namespace

// The base class is initialised first, so Message reads fileName before the last initialiser moves
// it away.
CFileException::CFileException(Cause cause, int osError, std::string fileName)
    : std::runtime_error(Message(cause, osError, fileName)),
      m_cause(cause),
      m_lOsError(osError),
      m_strFileName(std::move(fileName))
{}

CFileException::Cause CFileException::FromErrno(int error)
{
  switch (error) {
  case 0:
    return none;
  case ENOENT:
    return fileNotFound;
  case ENOTDIR:
  case ENAMETOOLONG:
  case ELOOP:
    return badPath;
  case EMFILE:
  case ENFILE:
    return tooManyOpenFiles;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
    return accessDenied;
  case EBADF:
    return invalidFile;
  case ESPIPE:
  case EINVAL:
    return badSeek;
  case EIO:
    return hardIO;
  case EWOULDBLOCK:
    return sharingViolation;
  case ENOSPC:
  case EDQUOT:
    return diskFull;
  default:
    return genericException;
  }
}
