#pragma once
// A binary file over a POSIX file descriptor, and the interface that memory files and archives share.
// Errors raise CFileException.

#include "afx/WinTypes.h"

#include <filesystem>
#include <string>

class CFileException;

class CFile {
public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Wraps an open descriptor; the file closes it only when `owns` is set.
  CFile(int fd, bool owns);
  // Opens or throws CFileException.
  CFile(const std::filesystem::path& path, UINT openFlags);
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens `path`: modeCreate creates it (and empties it unless modeNoTruncate). False on failure, with
  // the reason in *error when given. Sharing flags are accepted; this platform does not enforce them.
  virtual bool Open(const std::filesystem::path& path, UINT openFlags, CFileException* error = nullptr);

  // Reads up to `count` bytes; fewer (0 at the end) when the file ends first.
  virtual UINT Read(void* buffer, UINT count);
  // Writes all `count` bytes or throws (diskFull …).
  virtual void Write(const void* buffer, UINT count);
  // Moves the position; a position before the start throws badSeek. Returns the new position.
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  // Cuts or extends (with zero bytes) the file.
  virtual void SetLength(ULONGLONG length);
  virtual void Flush();
  // Closes; errors throw. Closing a closed file does nothing.
  virtual void Close();
  // Closes and ignores every error.
  virtual void Abort();

  virtual bool IsOpen() const { return m_fd >= 0; }
  int Handle() const { return m_fd; }
  const std::string& GetFilePath() const { return m_path; }
  // Names a file that has no path of its own (a memory or stream file), so that readers through it
  // learn what file the bytes come from.
  void SetFilePath(const std::string& path) { m_path = path; }

protected:
  [[noreturn]] void ThrowErrno(int error) const;

private:
  void RequireOpen() const;

  int m_fd = -1;
  bool m_owns = false;
  std::string m_path;
};
