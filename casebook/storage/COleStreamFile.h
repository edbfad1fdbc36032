#pragma once
// A file over one stream of a compound file, so that archives read and write streams. Failures of
// the stream raise CFileException (hardIO; accessDenied for a write through a read-only handle).

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "storage/Stream.h"

#include <memory>

class COleStreamFile : public CFile {
public:
  explicit COleStreamFile(std::unique_ptr<storage::Stream> stream);

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG length) override;
  void Flush() override {}
  // Lets the stream go; the file is closed afterwards.
  void Close() override { m_stream.reset(); }
  void Abort() override { m_stream.reset(); }
  bool IsOpen() const override { return m_stream != nullptr; }

private:
  // The open stream; reading or writing a closed one throws as a closed file does.
  storage::Stream& OpenStream() const;

  std::unique_ptr<storage::Stream> m_stream;
};

// The cause of the file exception that a failed open of a stream or storage stands for.
CFileException::Cause FileExceptionCause(storage::Status status);
