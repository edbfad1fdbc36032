#pragma once
// One committed image of a compound file, read at random. An image never changes once made: a commit
// makes a new one, so contents that still point into an older image stay readable.

#include "storage/Status.h"

#include <cstddef>
#include <cstdint>

namespace storage {

class ImageSource {
public:
  virtual ~ImageSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads exactly count bytes; CorruptFile when they run past the end, ReadFault on an I/O error.
  virtual Status ReadAt(std::uint64_t offset, void* out, std::size_t count) const = 0;
};

// Receives a new image front to back.
class ImageSink {
public:
  virtual ~ImageSink() = default;
  // The size the whole image will have, told before the first write.
  virtual void Expect(std::uint64_t) {}
  virtual Status Write(const void* data, std::size_t count) = 0;
};

}  // namespace storage
