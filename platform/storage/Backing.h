#pragma once
// Where a compound file lives: a file on disk or a memory buffer.

#include "storage/ImageSource.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace storage {

class Backing {
public:
  virtual ~Backing() = default;
  // The image as last committed.
  virtual std::shared_ptr<const ImageSource> Image() const = 0;
  // Lets write produce a whole new image, then makes it the backing's content in one step: when
  // write or the replacement fails, or the process dies on the way, the previous image stays.
  virtual Status Replace(const std::function<Status(ImageSink&)>& write) = 0;
  // Where large streams being written wait for the commit (empty: the temporary folder).
  virtual std::filesystem::path ScratchFolder() const = 0;
};

}  // namespace storage
