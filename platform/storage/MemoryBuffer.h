#pragma once
// A growable block of bytes that holds a whole compound file: the byte-array form of a document, or a
// file read into memory. A storage opened on it replaces the bytes at each commit; the bytes read here
// are always one whole committed image.

#include "storage/OpenOptions.h"
#include "storage/Status.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace storage {

class MemoryBuffer {
public:
  MemoryBuffer();
  explicit MemoryBuffer(std::vector<std::uint8_t> bytes);
  MemoryBuffer(const MemoryBuffer&) = delete;
  MemoryBuffer& operator=(const MemoryBuffer&) = delete;

  std::vector<std::uint8_t> Bytes() const;
  std::size_t Size() const;
  void Assign(std::vector<std::uint8_t> bytes);

  // The largest size the buffer may grow to; a commit that needs more fails with MediumFull.
  void SetLimit(std::size_t limit);

  // For the storage layer: the current bytes, shared and never changed in place.
  std::shared_ptr<const std::vector<std::uint8_t>> Snapshot() const;
  // Replaces the bytes; MediumFull when they exceed the limit.
  Status Store(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
  std::size_t Limit() const;
  // The sharing lock of opens on this buffer; ShareViolation when it conflicts with one held.
  Status Lock(Share share);
  void Unlock(Share share);

private:
  mutable std::mutex mutex_;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::size_t limit_ = std::numeric_limits<std::size_t>::max();
  int exclusive_ = 0;
  int shared_ = 0;
};

}  // namespace storage
