/*
 * Serves reads from whichever source a stream has, the working copy if there is one and otherwise
 * the image runs. Write and Resize check the size limit, then call MakeOwn, which pulls the old
 * bytes through Read, so they change only a copy nobody else shares. Afterwards size_ is taken
 * from that copy. Rebind ends the cycle by going back to a single image run.
 */
#include "storage/Content.h"

#include "storage/CompoundFormat.h"

#include <algorithm>
#include <atomic>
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
  if (own_) {
    const Status status = own_->Read(position, out, count);
    read = Succeeded(status) ? count : 0;
    return status;
  }
  auto* to = static_cast<std::uint8_t*>(out);
  // Finds the last run starting at or before position. With starts 0, 512 and 1536, position 600
  // gives run 1 and an offset of 88 within it; later runs are read from their beginning. An empty
  // list gives -1, caught below.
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

Status Content::MakeOwn(const std::filesystem::path& scratchFolder, std::uint64_t keep)
{
  // A sole owner keeps its copy whatever keep says; Resize does the cutting itself.
  if (own_ && own_.use_count() == 1) {
    // Pairs with the release of the last other owner, so its reads are over before we write.
    std::atomic_thread_fence(std::memory_order_acquire);
    return Status::Ok;
  }
  // When the stream grows, only the bytes it has are copied; Resize adds the rest.
  keep = std::min(keep, size_);
  std::shared_ptr<WorkingCopy> own;
  std::vector<std::uint8_t> buffer;
  try {
    // The copy is built aside and the members change only after the last chunk, so a failure
    // leaves the content as it was.
    own = std::make_shared<WorkingCopy>(scratchFolder);
    buffer.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, keep)));
  } catch (const std::bad_alloc&) {
    return Status::InsufficientMemory;
  }
  for (std::uint64_t at = 0; at < keep;) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), keep - at));
    std::size_t read = 0;
    if (const Status status = Read(at, buffer.data(), want, read); !Succeeded(status))
      return status;
    if (read != want)
      return Status::CorruptFile;
    if (const Status status = own->Write(at, buffer.data(), read); !Succeeded(status))
      return status;
    at += read;
  }
  own_ = std::move(own);
  image_.reset();
  runs_.clear();
  runStarts_.clear();
  size_ = keep;
  return Status::Ok;
}

Status Content::Write(std::uint64_t position, const void* data, std::size_t count,
                      const std::filesystem::path& scratchFolder)
{
  if (count == 0)
    return Status::Ok;
  // Subtracting avoids a sum that could wrap: at position 0xFFFFFFF0, at most 15 bytes still fit.
  if (position > format::kMaxStreamSize || count > format::kMaxStreamSize - position)
    return Status::FileTooLarge;
  if (const Status status = MakeOwn(scratchFolder, size_); !Succeeded(status))
    return status;
  const Status status = own_->Write(position, data, count);
  // Taken even when the write failed, so size_ agrees with what the copy holds.
  size_ = own_->Size();
  return status;
}

Status Content::Resize(std::uint64_t size, const std::filesystem::path& scratchFolder)
{
  if (size > format::kMaxStreamSize)
    return Status::FileTooLarge;
  if (size == size_)
    return Status::Ok;
  // Bytes cut off are never copied.
  if (const Status status = MakeOwn(scratchFolder, size); !Succeeded(status))
    return status;
  const Status status = own_->Resize(size);
  size_ = own_->Size();
  return status;
}

void Content::Rebind(std::shared_ptr<const ImageSource> image, std::uint64_t offset)
{
  // The size stays, so the image must hold size_ bytes in one piece at offset.
  runs_ = {Run{offset, size_}};
  runStarts_ = {0};
  image_ = std::move(image);
  own_.reset();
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
