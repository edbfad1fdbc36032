/*
 * Keeps a file's bytes in one growable block whose size is the capacity, while m_length marks how
 * much of it is file content. Write and SetLength first make room through Reserve, then zero any
 * gap, then move the length. Read and Seek leave the block as it is.
 */
#include "afx/CMemFile.h"

#include "afx/CFileException.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

// At least 1, because Reserve divides by it.
CMemFile::CMemFile(UINT growBytes) : m_growBytes(std::max<UINT>(growBytes, 1)) {}

CMemFile::CMemFile(const void* data, std::size_t size) : CMemFile(GlobalBlock(data, size)) {}

CMemFile::CMemFile(GlobalBlock block) : m_growBytes(1024)
{
  Attach(std::move(block));
}

bool CMemFile::Open(const std::filesystem::path& path, UINT, CFileException* error)
{
  if (error)
    *error = CFileException(CFileException::genericException, 0, path.string());
  return false;
}

void CMemFile::Attach(GlobalBlock block)
{
  // A handle the caller kept still shares this buffer, so later writes to the file show through
  // it.
  m_block = std::move(block);
  m_length = m_block.Size();
  m_position = 0;
}

GlobalBlock CMemFile::Detach()
{
  GlobalBlock block = std::move(m_block);  // leaves m_block null
  // Cuts off spare capacity, since the receiver sees only the block's size. A null block becomes a
  // real one of zero bytes here.
  block.Resize(m_length);
  m_length = 0;
  m_position = 0;
  return block;
}

void CMemFile::Reserve(std::size_t capacity)
{
  if (capacity <= m_block.Size())
    return;
  // Grow in steps of at least m_growBytes and at least doubling, so long runs of small writes stay linear.
  std::size_t grown = std::max(capacity, m_block.Size() * 2);
  // Rounds up to a multiple of m_growBytes: with 1024, a first need of 100 bytes gives 1024, and a
  // later need of 1025 gives 2048.
  grown = (grown + m_growBytes - 1) / m_growBytes * m_growBytes;
  m_block.Resize(grown);
}

UINT CMemFile::Read(void* buffer, UINT count)
{
  // Seek may have left the position past the end, where the unsigned subtraction below would wrap
  // to a huge count.
  if (m_position >= m_length)
    return 0;
  const std::size_t n = std::min<std::size_t>(count, m_length - m_position);
  std::memcpy(buffer, m_block.Data() + m_position, n);
  m_position += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
  if (count == 0)
    return;
  const std::size_t end = m_position + count;
  Reserve(end);
  // The gap can hold old bytes from before SetLength shortened the file, so it is cleared here
  // even though new capacity arrives zeroed.
  if (m_position > m_length)
    std::memset(m_block.Data() + m_length, 0, m_position - m_length);
  std::memcpy(m_block.Data() + m_position, buffer, count);
  m_position = end;
  m_length = std::max(m_length, end);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
  const LONGLONG base = from == current ? static_cast<LONGLONG>(m_position)
                        : from == end   ? static_cast<LONGLONG>(m_length)
                                        : 0;
  // The upper limit is tested by subtraction, so that the test itself cannot overflow.
  if ((offset < 0 && base + offset < 0) || (offset > 0 && base > std::numeric_limits<LONGLONG>::max() - offset))
    throw CFileException(CFileException::badSeek);
  m_position = static_cast<std::size_t>(base + offset);
  return m_position;
}

void CMemFile::SetLength(ULONGLONG length)
{
  Reserve(length);
  if (length > m_length)
    std::memset(m_block.Data() + m_length, 0, length - m_length);
  // Shortening keeps the block's capacity; a position past the new end is pulled back to it.
  m_length = length;
  m_position = std::min(m_position, m_length);
}

void CMemFile::Close()
{
  m_block.Free();
  m_length = 0;
  m_position = 0;
}
