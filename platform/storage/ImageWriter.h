#pragma once
// Writes a directory tree as a version 3 compound file image (512-byte sectors), front to back.

#include "storage/ImageSource.h"
#include "storage/Node.h"

#include <vector>

namespace storage {

// Where the bytes of a non-empty stream landed: each stream is written as one contiguous run.
struct Placement {
  Node* stream;
  std::uint64_t offset;
};

Status WriteImage(Node& root, ImageSink& sink, std::vector<Placement>& placements);

}  // namespace storage
