#pragma once
// The bytes of an image's rows. A new buffer holds whatever the allocator hands out: a decoder writes
// every byte, so clearing them first would only touch each page of a large picture twice. Rows made
// elsewhere as a vector are taken as they are, without a copy.

#include "afx/WinTypes.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class PixelBuffer {
public:
  PixelBuffer() = default;
  // `size` bytes of no defined value.
  explicit PixelBuffer(std::size_t size)
      : m_allocated(std::make_unique_for_overwrite<BYTE[]>(size)), m_data(m_allocated.get()), m_size(size)
  {}
  explicit PixelBuffer(std::vector<BYTE> rows)
      : m_taken(std::move(rows)), m_data(m_taken.data()), m_size(m_taken.size())
  {}
  PixelBuffer(const PixelBuffer& other) : PixelBuffer(other.size()) { std::copy(other.begin(), other.end(), m_data); }
  PixelBuffer(PixelBuffer&& other) noexcept
      : m_allocated(std::move(other.m_allocated)),
        m_taken(std::move(other.m_taken)),
        m_data(std::exchange(other.m_data, nullptr)),
        m_size(std::exchange(other.m_size, 0))
  {}
  PixelBuffer& operator=(const PixelBuffer& other)
  {
    if (this != &other)
      *this = PixelBuffer(other);
    return *this;
  }
  PixelBuffer& operator=(PixelBuffer&& other) noexcept
  {
    m_allocated = std::move(other.m_allocated);
    m_taken = std::move(other.m_taken);
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
    return *this;
  }
  ~PixelBuffer() = default;

  bool empty() const { return m_size == 0; }
  std::size_t size() const { return m_size; }
  BYTE* data() { return m_data; }
  const BYTE* data() const { return m_data; }
  BYTE* begin() { return m_data; }
  BYTE* end() { return m_data + m_size; }
  const BYTE* begin() const { return m_data; }
  const BYTE* end() const { return m_data + m_size; }
  BYTE& operator[](std::size_t index) { return m_data[index]; }
  const BYTE& operator[](std::size_t index) const { return m_data[index]; }

private:
  // One of the two holds the bytes.
  std::unique_ptr<BYTE[]> m_allocated;
  std::vector<BYTE> m_taken;
  BYTE* m_data = nullptr;
  std::size_t m_size = 0;
};
