/*
 * Moves bytes between a caller and a stream's content, at a position that belongs to this handle
 * alone. The methods that use the content first ask Live, or Writable when they change it, so a
 * detached node answers Reverted before its content is touched. Successful changes mark the shared
 * file dirty; nothing here commits them.
 */
#include "storage/Stream.h"

#include "storage/CompoundFile.h"

#include <cstdint>

namespace storage {

Stream::Stream(std::shared_ptr<CompoundFile> file, std::shared_ptr<Node> node, Access access)
    : file_(std::move(file)), node_(std::move(node)), access_(access)
{}

Stream::~Stream() = default;

Status Stream::Live() const
{
  // node_ keeps the node allocated after it is detached, so the flag can still be read.
  return node_->detached ? Status::Reverted : Status::Ok;
}

Status Stream::Writable() const
{
  // Reverted comes before AccessDenied when both apply.
  if (const Status status = Live(); !Succeeded(status))
    return status;
  return access_ == Access::ReadWrite ? Status::Ok : Status::AccessDenied;
}

Status Stream::Read(void* buffer, std::size_t count, std::size_t* read)
{
  std::size_t got = 0;
  // Cleared before the checks, so a failed call reports 0.
  if (read)
    *read = 0;
  if (const Status status = Live(); !Succeeded(status))
    return status;
  if (const Status status = node_->content.Read(position_, buffer, count, got); !Succeeded(status))
    return status;
  // With 30 bytes left, a request for 100 advances by 30.
  position_ += got;
  if (read)
    *read = got;
  return Status::Ok;
}

Status Stream::Write(const void* data, std::size_t count, std::size_t* written)
{
  if (written)
    *written = 0;
  if (const Status status = Writable(); !Succeeded(status))
    return status;
  if (const Status status = node_->content.Write(position_, data, count, file_->ScratchFolder()); !Succeeded(status))
    return status;
  position_ += count;
  if (written)
    *written = count;
  file_->MarkDirty();
  return Status::Ok;
}

Status Stream::Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t* position)
{
  if (const Status status = Live(); !Succeeded(status))
    return status;
  std::int64_t base = 0;
  if (origin == SeekOrigin::Current)
    base = static_cast<std::int64_t>(position_);
  else if (origin == SeekOrigin::End)
    base = static_cast<std::int64_t>(node_->content.Size());
  // Tested without forming base + offset, which could overflow. At position 10, offset -11 is
  // refused and -10 lands on 0.
  if ((offset < 0 && offset < -base) || (offset > 0 && offset > INT64_MAX - base))
    return Status::InvalidFunction;
  position_ = static_cast<std::uint64_t>(base + offset);
  if (position)
    *position = position_;
  return Status::Ok;
}

Status Stream::SetSize(std::uint64_t size)
{
  if (const Status status = Writable(); !Succeeded(status))
    return status;
  if (const Status status = node_->content.Resize(size, file_->ScratchFolder()); !Succeeded(status))
    return status;
  file_->MarkDirty();
  return Status::Ok;
}

Status Stream::Size(std::uint64_t& size) const
{
  size = 0;
  if (const Status status = Live(); !Succeeded(status))
    return status;
  size = node_->content.Size();
  return Status::Ok;
}

Status Stream::Stat(ElementStat& stat) const
{
  if (const Status status = Live(); !Succeeded(status))
    return status;
  stat = node_->Stat();
  return Status::Ok;
}

Status Stream::ReadToEnd(std::vector<std::uint8_t>& bytes)
{
  bytes.clear();
  if (const Status status = Live(); !Succeeded(status))
    return status;
  const std::uint64_t size = node_->content.Size();
  // After a seek or a shrink the position may lie past the end, where size - position_ would wrap
  // to a huge count.
  if (position_ >= size)
    return Status::Ok;
  if (const Status status = ResizeBytes(bytes, static_cast<std::size_t>(size - position_)); !Succeeded(status))
    return status;
  std::size_t read = 0;
  const Status status = Read(bytes.data(), bytes.size(), &read);
  // read is 0 when Read fails, so bytes comes back empty.
  bytes.resize(read);
  return status;
}

}  // namespace storage
