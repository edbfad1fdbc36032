#pragma once
// The bytes of a stream changed since the last commit. They grow chunk by chunk, so a write neither
// zero-fills ahead of itself nor moves what was written before; past kSpillThreshold they move to a
// scratch file, so that a stream of any size takes a bounded amount of memory.

#include "storage/ScratchFile.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace storage {

class WorkingCopy {
public:
  // Every fresh page of memory costs a fault, dearer than a write into the scratch file's page cache:
  // past a small size the scratch file is the faster home, and memory stays at most this per stream.
  static constexpr std::uint64_t kSpillThreshold = 1u << 20;
  // Below the allocator's mapping threshold, so that chunks freed by one stream serve the next.
  static constexpr std::size_t kChunkSize = 64u << 10;

  // scratchFolder: where the scratch file is made (empty: the temporary folder).
  explicit WorkingCopy(std::filesystem::path scratchFolder) : scratchFolder_(std::move(scratchFolder)) {}

  std::uint64_t Size() const { return size_; }
  bool Spilled() const { return scratch_ != nullptr; }
  // position + count lies within the size.
  Status Read(std::uint64_t position, void* out, std::size_t count) const;
  // A position past the size first fills the gap with zeros.
  Status Write(std::uint64_t position, const void* data, std::size_t count);
  // A larger size appends zero bytes.
  Status Resize(std::uint64_t size);

private:
  // Allocates the chunks that hold the bytes below end.
  Status Reserve(std::uint64_t end);
  // Moves the bytes to a scratch file. When none can be made (no room, or ScratchFile::kMostOpen
  // open) the bytes stay in memory: saving still works, in more memory.
  void Spill();
  template <typename Step>
  void ForEachPiece(std::uint64_t position, std::size_t count, Step step) const;

  std::filesystem::path scratchFolder_;
  std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
  // The first chunk starts at the size asked for and doubles up to kChunkSize: most streams are small.
  std::size_t headCapacity_ = 0;
  std::unique_ptr<ScratchFile> scratch_;
  bool scratchRefused_ = false;
  std::uint64_t size_ = 0;
};

}  // namespace storage
