#pragma once
// An unnamed temporary file that holds the bytes of a large stream being written, so that they need no
// memory of the process. It has no name from the start: nothing is left behind when the process dies.

#include "storage/Status.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace storage {

class ScratchFile {
public:
  // At most this many are open in the process at once, so that a document with many large streams
  // leaves file descriptors for everything else; past it Create answers TooManyOpenFiles.
  static constexpr int kMostOpen = 64;

  // Made in folder (the folder of the compound file, so that it takes the disk the file is saved to),
  // else in the temporary folder.
  static Status Create(const std::filesystem::path& folder, std::unique_ptr<ScratchFile>& out);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Writing past the end leaves a hole that reads as zeros.
  Status WriteAt(std::uint64_t offset, const void* data, std::size_t count);
  // Reads exactly count bytes; the caller keeps within the size it has written or set.
  Status ReadAt(std::uint64_t offset, void* out, std::size_t count) const;
  // Cuts the file, or extends it with zeros.
  Status SetSize(std::uint64_t size);

private:
  explicit ScratchFile(int fd) : fd_(fd) {}

  static inline std::atomic<int> open_ = 0;
  int fd_;
};

}  // namespace storage
