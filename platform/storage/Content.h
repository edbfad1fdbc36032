#pragma once
// The bytes of one stream: runs inside a committed image until the stream is first changed, then a
// buffer of its own.

#include "storage/ImageSource.h"

#include <memory>
#include <vector>

namespace storage {

class Content {
public:
  struct Run {
    std::uint64_t offset;  // in the image
    std::uint64_t length;
  };

  Content() = default;
  // runs must cover exactly size bytes.
  Content(std::shared_ptr<const ImageSource> image, std::vector<Run> runs, std::uint64_t size);

  std::uint64_t Size() const { return size_; }
  // Reads up to count bytes at position; fewer (down to none) past the end.
  Status Read(std::uint64_t position, void* out, std::size_t count, std::size_t& read) const;
  Status Write(std::uint64_t position, const void* data, std::size_t count);
  // A larger size appends zero bytes.
  Status Resize(std::uint64_t size);
  // Points the content at one run of a new image that holds the same bytes.
  void Rebind(std::shared_ptr<const ImageSource> image, std::uint64_t offset);

private:
  Status MakeOwn();

  std::shared_ptr<const ImageSource> image_;
  std::vector<Run> runs_;
  std::vector<std::uint64_t> runStarts_;  // stream position of each run, for a binary search
  std::vector<std::uint8_t> bytes_;
  std::uint64_t size_ = 0;
};

// Resizes bytes; InsufficientMemory instead of an exception when the memory is not there.
Status ResizeBytes(std::vector<std::uint8_t>& bytes, std::size_t size);

}  // namespace storage
