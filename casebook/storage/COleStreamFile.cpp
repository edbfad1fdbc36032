/*
 * Adapts a compound-file stream to the CFile interface, so that an archive can work on it as on a
 * disk file. Each operation fetches the stream through OpenStream, which throws once the file is
 * closed, and turns a failed status into a CFileException. FileExceptionCause is a separate, finer
 * mapping for callers that open streams or storages themselves.
 */
#include "casebook/storage/COleStreamFile.h"

#include "afx/CFileException.h"

namespace {

// Keeps just two causes apart, access and everything else, and passes the status code along so
// that the detail is not lost.
void ThrowOnFailure(storage::Status status)
{
  if (status == storage::Status::AccessDenied || status == storage::Status::WriteProtected)
    throw CFileException(CFileException::accessDenied, storage::StatusCode(status));
  if (!storage::Succeeded(status))
    throw CFileException(CFileException::hardIO, storage::StatusCode(status));
}

}  // namespace

CFileException::Cause FileExceptionCause(storage::Status status)
{
  switch (status) {
  case storage::Status::Ok:
    return CFileException::none;
  case storage::Status::FileNotFound:
    return CFileException::fileNotFound;
  case storage::Status::PathNotFound:
  case storage::Status::InvalidName:
    return CFileException::badPath;
  case storage::Status::AccessDenied:
  case storage::Status::WriteProtected:
    return CFileException::accessDenied;
  case storage::Status::ShareViolation:
    return CFileException::sharingViolation;
  case storage::Status::LockViolation:
    return CFileException::lockViolation;
  case storage::Status::MediumFull:
  case storage::Status::DiskFull:
    return CFileException::diskFull;
  default:
    return CFileException::genericException;
  }
}

COleStreamFile::COleStreamFile(std::unique_ptr<storage::Stream> stream) : m_stream(std::move(stream)) {}

storage::Stream& COleStreamFile::OpenStream() const
{
  if (!m_stream)
    throw CFileException(CFileException::invalidFile);
  // The constness of the pointer does not extend to the stream, which lets the const queries below
  // call Seek on it.
  return *m_stream;
}

UINT COleStreamFile::Read(void* buffer, UINT count)
{
  std::size_t read = 0;
  ThrowOnFailure(OpenStream().Read(buffer, count, &read));
  // A short read is not an error: the caller gets the count and must ask again or stop at 0.
  return static_cast<UINT>(read);
}

void COleStreamFile::Write(const void* buffer, UINT count)
{
  std::size_t written = 0;
  ThrowOnFailure(OpenStream().Write(buffer, count, &written));
  // Write returns nothing, so a stream that reports success but took fewer bytes has to be turned
  // into an exception here.
  if (written != count)
    throw CFileException(CFileException::diskFull);
}

ULONGLONG COleStreamFile::Seek(LONGLONG offset, UINT from)
{
  // Any origin other than begin or current counts as the end.
  const storage::SeekOrigin origin = from == begin     ? storage::SeekOrigin::Begin
                                     : from == current ? storage::SeekOrigin::Current
                                                       : storage::SeekOrigin::End;
  std::uint64_t position = 0;
  const storage::Status status = OpenStream().Seek(offset, origin, &position);
  // Tested before ThrowOnFailure, which would report this status as hardIO.
  if (status == storage::Status::InvalidFunction)
    throw CFileException(CFileException::badSeek);
  ThrowOnFailure(status);
  return position;
}

ULONGLONG COleStreamFile::GetPosition() const
{
  std::uint64_t position = 0;
  // Moving by 0 from the current place leaves the position alone and reports it.
  ThrowOnFailure(OpenStream().Seek(0, storage::SeekOrigin::Current, &position));
  return position;
}

ULONGLONG COleStreamFile::GetLength() const
{
  std::uint64_t size = 0;
  ThrowOnFailure(OpenStream().Size(size));
  return size;
}

void COleStreamFile::SetLength(ULONGLONG length)
{
  ThrowOnFailure(OpenStream().SetSize(length));
}
