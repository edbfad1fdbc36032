#pragma once
// A movable, shareable memory block as undo snapshots and clipboard blocks use it: a handle to one
// resizable byte buffer. Copying the handle shares the buffer; Clone copies the bytes. Handing the
// handle to another thread is safe; reading and writing the bytes from two threads at once is not.

#include "afx/WinTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

class GlobalBlock {
public:
  GlobalBlock() = default;                 // the null block
  explicit GlobalBlock(std::size_t size);  // zero-filled
  GlobalBlock(const void* data, std::size_t size);
  explicit GlobalBlock(std::vector<BYTE> bytes);

  bool IsNull() const { return !m_bytes; }
  explicit operator bool() const { return !IsNull(); }

  // 0 for the null block.
  std::size_t Size() const;
  // Null for the null block; valid until the next Resize.
  BYTE* Data();
  const BYTE* Data() const;
  // Grows with zero bytes or cuts at the end; a null block becomes a real one.
  void Resize(std::size_t size);

  // A new block with a copy of the bytes; null stays null.
  GlobalBlock Clone() const;
  // True when both handles share one buffer (two null handles share none).
  bool SameBlock(const GlobalBlock& other) const { return m_bytes && m_bytes == other.m_bytes; }
  void Free() { m_bytes.reset(); }

private:
  std::shared_ptr<std::vector<BYTE>> m_bytes;
};
