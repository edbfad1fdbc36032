#pragma once
// The memory source the image wrapper reads pictures from: bytes that the caller keeps, with a read
// position.

#include "afx/WinTypes.h"

#include <algorithm>
#include <cstddef>
#include <span>

class ImageMemorySource {
public:
  // A source over the bytes, positioned at their start; the bytes must outlive the source.
  explicit ImageMemorySource(std::span<const BYTE> bytes) : m_bytes(bytes) {}

  // A source over no bytes is not open: there is nothing to read.
  bool IsOpen() const { return !m_bytes.empty(); }
  // Moves the read position, held to the end of the bytes.
  void Seek(std::size_t position) { m_position = std::min(position, m_bytes.size()); }
  std::size_t Tell() const { return m_position; }
  // The bytes from the read position to the end.
  std::span<const BYTE> Remaining() const { return m_bytes.subspan(m_position); }

private:
  std::span<const BYTE> m_bytes;
  std::size_t m_position = 0;
};
