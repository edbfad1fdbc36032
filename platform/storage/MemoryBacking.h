#pragma once
// A compound file held in a MemoryBuffer, with the buffer's sharing lock held for its life.

#include "storage/Backing.h"
#include "storage/MemoryBuffer.h"

namespace storage {

class MemoryBacking : public Backing {
public:
  static Status Open(std::shared_ptr<MemoryBuffer> buffer, Share share, bool writable,
                     std::unique_ptr<MemoryBacking>& out);
  ~MemoryBacking() override;

  std::shared_ptr<const ImageSource> Image() const override;
  Status Replace(const std::function<Status(ImageSink&)>& write) override;
  std::filesystem::path ScratchFolder() const override { return {}; }

private:
  MemoryBacking(std::shared_ptr<MemoryBuffer> buffer, Share share, bool writable);

  std::shared_ptr<MemoryBuffer> buffer_;
  Share share_;
  bool writable_;
};

}  // namespace storage
