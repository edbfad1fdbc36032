#pragma once
// The bytes of one stream: runs inside a committed image until the stream is first changed, then a
// working copy of its own. Copies of a content share its working copy until one of them changes.

#include "storage/ImageSource.h"
#include "storage/WorkingCopy.h"

#include <memory>
#include <vector>

namespace storage {

class Content {
public:
  struct Run {
    std::uint64_t offset;  // in the image
    std::uint64_t length;
  };

  // What one step of copying a stream's bytes moves: taking them out of the image, or into a new one.
  static constexpr std::size_t kCopyChunk = 1 << 20;

  Content() = default;
  // runs must cover exactly size bytes.
  Content(std::shared_ptr<const ImageSource> image, std::vector<Run> runs, std::uint64_t size);

  std::uint64_t Size() const { return size_; }
  // Reads up to count bytes at position; fewer (down to none) past the end.
  Status Read(std::uint64_t position, void* out, std::size_t count, std::size_t& read) const;
  // scratchFolder: where a large stream's bytes go until the commit (see WorkingCopy).
  Status Write(std::uint64_t position, const void* data, std::size_t count, const std::filesystem::path& scratchFolder);
  // A larger size appends zero bytes.
  Status Resize(std::uint64_t size, const std::filesystem::path& scratchFolder);
  // Points the content at one run of a new image that holds the same bytes.
  void Rebind(std::shared_ptr<const ImageSource> image, std::uint64_t offset);

private:
  // Gives the content a working copy of its own holding its first keep bytes.
  Status MakeOwn(const std::filesystem::path& scratchFolder, std::uint64_t keep);

  std::shared_ptr<const ImageSource> image_;
  std::vector<Run> runs_;
  std::vector<std::uint64_t> runStarts_;  // stream position of each run, for a binary search
  std::shared_ptr<WorkingCopy> own_;
  std::uint64_t size_ = 0;
};

// Resizes bytes; InsufficientMemory instead of an exception when the memory is not there.
Status ResizeBytes(std::vector<std::uint8_t>& bytes, std::size_t size);

}  // namespace storage
