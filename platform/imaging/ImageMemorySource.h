#pragma once
// The source the image wrapper reads pictures from: bytes with a read position, either the caller's
// (a memory source) or read whole from a file (a file source, which owns them). Whoever the Part of
// the wrapper names closes it; a closed source reads nothing.

#include "afx/WinTypes.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

class ImageMemorySource {
public:
  // A source over the bytes, positioned at their start; the bytes must outlive the source.
  explicit ImageMemorySource(std::span<const BYTE> bytes) : m_bytes(bytes) {}
  // A file source over the whole file; not open when the file cannot be read, is empty or is larger
  // than any picture the wrapper reads.
  static ImageMemorySource OpenFile(const std::string& path);

  ImageMemorySource(ImageMemorySource&& other) noexcept;
  ImageMemorySource& operator=(ImageMemorySource&&) = delete;
  ImageMemorySource(const ImageMemorySource&) = delete;
  ImageMemorySource& operator=(const ImageMemorySource&) = delete;

  // A source over no bytes, or closed, is not open: there is nothing to read.
  bool IsOpen() const { return !m_closed && !m_bytes.empty(); }
  // Ends reading; a file source lets its bytes go.
  void Close();
  // Moves the read position, held to the end of the bytes.
  void Seek(std::size_t position) { m_position = std::min(position, Size()); }
  std::size_t Tell() const { return m_position; }
  // The bytes from the read position to the end; none once closed.
  std::span<const BYTE> Remaining() const { return m_closed ? std::span<const BYTE>() : m_bytes.subspan(m_position); }

private:
  ImageMemorySource() = default;
  std::size_t Size() const { return m_closed ? 0 : m_bytes.size(); }

  std::vector<BYTE> m_owned;
  std::span<const BYTE> m_bytes;
  std::size_t m_position = 0;
  bool m_closed = false;
};
