#include "storage/Content.h"

#include "storage/CompoundFormat.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace storage {

Content::Content(std::shared_ptr<const ImageSource> image, std::vector<Run> runs, std::uint64_t size)
    : image_(std::move(image)), runs_(std::move(runs)), size_(size)
{
  std::uint64_t at = 0;
  runStarts_.reserve(runs_.size());
  for (const Run& run : runs_) {
    runStarts_.push_back(at);
    at += run.length;
  }
}

Status Content::Read(std::uint64_t position, void* out, std::size_t count, std::size_t& read) const
{
  read = 0;
  if (position >= size_)
    return Status::Ok;
  count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - position));
  if (!image_) {
    std::memcpy(out, bytes_.data() + position, count);
    read = count;
    return Status::Ok;
  }
  auto* to = static_cast<std::uint8_t*>(out);
  auto run = std::upper_bound(runStarts_.begin(), runStarts_.end(), position) - runStarts_.begin() - 1;
  while (read < count) {
    // Runs shorter than the size are a damaged image's, never a reason to read past the run list.
    if (run < 0 || static_cast<std::size_t>(run) >= runs_.size())
      return Status::CorruptFile;
    const Run& r = runs_[static_cast<std::size_t>(run)];
    const std::uint64_t within = position - runStarts_[static_cast<std::size_t>(run)];
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(count - read, r.length - within));
    if (const Status status = image_->ReadAt(r.offset + within, to + read, take); !Succeeded(status))
      return status;
    read += take;
    position += take;
    ++run;
  }
  return Status::Ok;
}

Status Content::MakeOwn()
{
  if (!image_)
    return Status::Ok;
  std::vector<std::uint8_t> bytes;
  if (const Status status = ResizeBytes(bytes, static_cast<std::size_t>(size_)); !Succeeded(status))
    return status;
  std::size_t read = 0;
  if (const Status status = Read(0, bytes.data(), bytes.size(), read); !Succeeded(status))
    return status;
  bytes_ = std::move(bytes);
  image_.reset();
  runs_.clear();
  runStarts_.clear();
  return Status::Ok;
}

Status Content::Write(std::uint64_t position, const void* data, std::size_t count)
{
  if (count == 0)
    return Status::Ok;
  if (position > format::kMaxStreamSize || count > format::kMaxStreamSize - position)
    return Status::FileTooLarge;
  if (const Status status = MakeOwn(); !Succeeded(status))
    return status;
  const std::uint64_t end = position + count;
  if (end > bytes_.size()) {
    if (const Status status = ResizeBytes(bytes_, static_cast<std::size_t>(end)); !Succeeded(status))
      return status;
  }
  std::memcpy(bytes_.data() + position, data, count);
  size_ = std::max(size_, end);
  return Status::Ok;
}

Status Content::Resize(std::uint64_t size)
{
  if (size > format::kMaxStreamSize)
    return Status::FileTooLarge;
  if (size == size_)
    return Status::Ok;
  if (const Status status = MakeOwn(); !Succeeded(status))
    return status;
  if (const Status status = ResizeBytes(bytes_, static_cast<std::size_t>(size)); !Succeeded(status))
    return status;
  size_ = size;
  return Status::Ok;
}

void Content::Rebind(std::shared_ptr<const ImageSource> image, std::uint64_t offset)
{
  runs_ = {Run{offset, size_}};
  runStarts_ = {0};
  image_ = std::move(image);
  bytes_.clear();
  bytes_.shrink_to_fit();
}

Status ResizeBytes(std::vector<std::uint8_t>& bytes, std::size_t size)
{
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    return Status::InsufficientMemory;
  }
  return Status::Ok;
}

}  // namespace storage
