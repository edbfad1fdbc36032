/*
 * Ties a storage to a shared MemoryBuffer. Open takes the buffer's sharing lock and the destructor
 * gives it back. Image reads from a snapshot, so a reader keeps its bytes while Replace puts in
 * new ones. Replace gathers the new image in a vector of its own and passes it to the buffer only
 * after the writer has succeeded, so a failed write leaves the old image in place.
 */
#include "storage/MemoryBacking.h"

#include <cstring>
#include <new>

namespace storage {

namespace {

class MemoryImage : public ImageSource {
public:
  explicit MemoryImage(std::shared_ptr<const std::vector<std::uint8_t>> bytes) : bytes_(std::move(bytes)) {}

  std::uint64_t Size() const override { return bytes_->size(); }

  Status ReadAt(std::uint64_t offset, void* out, std::size_t count) const override
  {
    // Comparing count with what is left avoids the overflow offset + count could have. With 100
    // bytes, offset 90 and count 20 fail because 20 > 10.
    if (offset > bytes_->size() || count > bytes_->size() - offset)
      return Status::CorruptFile;
    if (count > 0)
      std::memcpy(out, bytes_->data() + offset, count);
    return Status::Ok;
  }

private:
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
};

class VectorSink : public ImageSink {
public:
  explicit VectorSink(std::size_t limit) : limit_(limit) {}

  void Expect(std::uint64_t size) override
  {
    // A size over the limit is not refused here; Write does that when the bytes come.
    if (size <= limit_) {
      try {
        bytes.reserve(static_cast<std::size_t>(size));
      } catch (const std::bad_alloc&) {
        // Growing as the bytes come reports the shortage where it happens.
      }
    }
  }

  Status Write(const void* data, std::size_t count) override
  {
    // Each Write keeps bytes.size() within limit_, so the subtraction cannot wrap.
    if (count > limit_ - bytes.size())
      return Status::MediumFull;
    const auto* from = static_cast<const std::uint8_t*>(data);
    try {
      bytes.insert(bytes.end(), from, from + count);
    } catch (const std::bad_alloc&) {
      return Status::InsufficientMemory;
    }
    return Status::Ok;
  }

  std::vector<std::uint8_t> bytes;

private:
  std::size_t limit_;
};

}  // namespace

MemoryBacking::MemoryBacking(std::shared_ptr<MemoryBuffer> buffer, Share share, bool writable)
    : buffer_(std::move(buffer)), share_(share), writable_(writable)
{}

MemoryBacking::~MemoryBacking()
{
  buffer_->Unlock(share_);
}

Status MemoryBacking::Open(std::shared_ptr<MemoryBuffer> buffer, Share share, bool writable,
                           std::unique_ptr<MemoryBacking>& out)
{
  if (!buffer)
    return Status::InvalidParameter;
  if (const Status status = buffer->Lock(share); !Succeeded(status))
    return status;
  out.reset(new MemoryBacking(std::move(buffer), share, writable));
  return Status::Ok;
}

std::shared_ptr<const ImageSource> MemoryBacking::Image() const
{
  return std::make_shared<MemoryImage>(buffer_->Snapshot());
}

Status MemoryBacking::Replace(const std::function<Status(ImageSink&)>& write)
{
  if (!writable_)
    return Status::AccessDenied;
  VectorSink sink(buffer_->Limit());
  if (const Status status = write(sink); !Succeeded(status))
    return status;
  // Store tests the limit again, since it may have been lowered since the sink was made.
  return buffer_->Store(std::make_shared<const std::vector<std::uint8_t>>(std::move(sink.bytes)));
}

}  // namespace storage
