#pragma once
// Reads the directory tree of a compound file image (versions 3 and 4). Every count, sector number and
// size is checked against the image before it is used, so a damaged image ends in InvalidHeader or
// CorruptFile, never in a crash, a hang or an allocation larger than the image.

#include "storage/ImageSource.h"
#include "storage/Node.h"

#include <memory>

namespace storage {

// Builds the tree; stream contents stay in the image and are read on demand.
Status ReadImage(const std::shared_ptr<const ImageSource>& image, std::shared_ptr<Node>& root);

}  // namespace storage
