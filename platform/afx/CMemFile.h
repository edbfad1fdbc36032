#pragma once
// A file in memory over a growable buffer. The buffer is a GlobalBlock, so a finished file can be
// detached and handed on (undo snapshots, clipboard blocks) without copying.

#include "afx/CFile.h"
#include "afx/GlobalBlock.h"

class CMemFile : public CFile {
public:
  explicit CMemFile(UINT growBytes = 1024);
  // A file over a copy of `size` bytes, positioned at the start.
  CMemFile(const void* data, std::size_t size);
  // A file over `block` itself (its size is the file length), positioned at the start.
  explicit CMemFile(GlobalBlock block);

  bool Open(const std::filesystem::path& path, UINT openFlags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  // Writing past the end grows the file; a gap left by a Seek past the end reads as zero bytes.
  void Write(const void* buffer, UINT count) override;
  // Seeking past the end is allowed; before the start throws badSeek.
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override { return m_position; }
  ULONGLONG GetLength() const override { return m_length; }
  void SetLength(ULONGLONG length) override;
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }
  bool IsOpen() const override { return true; }

  // Makes the file use `block` (its size is the new length) and positions at the start.
  void Attach(GlobalBlock block);
  // Hands over the contents, cut to the file length, and leaves the file empty.
  GlobalBlock Detach();
  // The bytes written so far, valid until the next write.
  const BYTE* Data() const { return m_block.Data(); }

private:
  void Reserve(std::size_t capacity);

  GlobalBlock m_block;  // its size is the capacity; the file length is m_length
  std::size_t m_length = 0;
  std::size_t m_position = 0;
  UINT m_growBytes;
};
