/*
 * Keeps a stream's changed bytes in memory chunks until a request ends past kSpillThreshold, then
 * in a scratch file for good, even if the stream shrinks again. In memory, Reserve makes room
 * first and ForEachPiece then walks the chunks. size_ changes last, so a failed step leaves the
 * old size in force. Memory past size_ holds arbitrary bytes, so growing over a gap has to clear
 * it.
 */
#include "storage/WorkingCopy.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace storage {

namespace {

// A first write of 10 bytes gets 64, leaving room for more small writes without a copy.
constexpr std::size_t kSmallestHead = 64;

}  // namespace

// Calls step(chunk, within, offset, take) for each piece of [position, position + count) that lies in
// one chunk; offset counts from position.
template <typename Step>
void WorkingCopy::ForEachPiece(std::uint64_t position, std::size_t count, Step step) const
{
  // The chunks must already exist. Position 65530 with count 10 gives 6 bytes at the end of chunk
  // 0, then 4 at the start of chunk 1 with offset 6.
  for (std::size_t offset = 0; offset < count;) {
    const auto chunk = static_cast<std::size_t>(position / kChunkSize);
    const auto within = static_cast<std::size_t>(position % kChunkSize);
    const std::size_t take = std::min(count - offset, kChunkSize - within);
    step(chunks_[chunk].get() + within, offset, take);
    offset += take;
    position += take;
  }
}

Status WorkingCopy::Read(std::uint64_t position, void* out, std::size_t count) const
{
  if (scratch_)
    return scratch_->ReadAt(position, out, count);
  auto* to = static_cast<std::uint8_t*>(out);
  ForEachPiece(position, count, [&](const std::uint8_t* piece, std::size_t offset, std::size_t take) {
    std::memcpy(to + offset, piece, take);
  });
  return Status::Ok;
}

Status WorkingCopy::Reserve(std::uint64_t end)
{
  if (end == 0)
    return Status::Ok;
  // Rounds up: end 65536 needs one chunk, 65537 two. An end of 0 would wrap here, hence the early
  // return.
  const auto needed = static_cast<std::size_t>((end - 1) / kChunkSize + 1);
  try {
    const auto head = static_cast<std::size_t>(std::min<std::uint64_t>(end, kChunkSize));
    // Growing from 64 to 65 bytes allocates 128. Once a second chunk is needed the first must be
    // full size, because ForEachPiece counts kChunkSize bytes in each chunk before the last.
    if (chunks_.empty() || headCapacity_ < head) {
      // Doubling keeps the copies of the first chunk to about its final size in all.
      const std::size_t capacity =
          needed > 1 ? kChunkSize
                     : std::min(kChunkSize, std::max({std::bit_ceil(head), 2 * headCapacity_, kSmallestHead}));
      auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
      if (!chunks_.empty())
        std::memcpy(grown.get(), chunks_[0].get(),
                    static_cast<std::size_t>(std::min<std::uint64_t>(size_, headCapacity_)));
      if (chunks_.empty())
        chunks_.push_back(std::move(grown));
      else
        chunks_[0] = std::move(grown);
      headCapacity_ = capacity;
    }
    while (chunks_.size() < needed)
      chunks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kChunkSize));
  } catch (const std::bad_alloc&) {
    // Chunks added before the failure stay, but size_ is unchanged, so the contents read as
    // before.
    return Status::InsufficientMemory;
  }
  return Status::Ok;
}

void WorkingCopy::Spill()
{
  std::unique_ptr<ScratchFile> scratch;
  if (!Succeeded(ScratchFile::Create(scratchFolder_, scratch))) {
    // Remembered, so that later writes do not try again.
    scratchRefused_ = true;
    return;
  }
  Status status = Status::Ok;
  // The walk cannot stop early, so after a failed write the remaining pieces are skipped.
  ForEachPiece(0, static_cast<std::size_t>(size_),
               [&](const std::uint8_t* piece, std::size_t offset, std::size_t take) {
                 if (Succeeded(status))
                   status = scratch->WriteAt(offset, piece, take);
               });
  if (!Succeeded(status)) {
    scratchRefused_ = true;
    return;
  }
  // The chunks go only after every byte has reached the scratch file; until then they are the sole
  // full copy.
  chunks_.clear();
  chunks_.shrink_to_fit();
  headCapacity_ = 0;
  scratch_ = std::move(scratch);
}

Status WorkingCopy::Write(std::uint64_t position, const void* data, std::size_t count)
{
  // An empty write past the end does not extend the stream.
  if (count == 0)
    return Status::Ok;
  const std::uint64_t end = position + count;
  // An end of exactly 1 MiB stays in memory; one byte more spills.
  if (!scratch_ && !scratchRefused_ && end > kSpillThreshold)
    Spill();
  if (scratch_) {
    // The file is exactly size_ long, so a gap before position is a hole that reads as zeros.
    if (const Status status = scratch_->WriteAt(position, data, count); !Succeeded(status)) {
      // A partial write past the end must not reappear as the bytes of a later gap.
      scratch_->SetSize(size_);
      return status;
    }
    size_ = std::max(size_, end);
    return Status::Ok;
  }
  if (const Status status = Reserve(end); !Succeeded(status))
    return status;
  // Bytes past the size may be left from before a shrink.
  if (position > size_)
    ForEachPiece(size_, static_cast<std::size_t>(position - size_),
                 [](std::uint8_t* piece, std::size_t, std::size_t take) { std::memset(piece, 0, take); });
  const auto* from = static_cast<const std::uint8_t*>(data);
  ForEachPiece(position, count, [&](std::uint8_t* piece, std::size_t offset, std::size_t take) {
    std::memcpy(piece, from + offset, take);
  });
  // Overwriting bytes in the middle must not shorten the stream.
  size_ = std::max(size_, end);
  return Status::Ok;
}

Status WorkingCopy::Resize(std::uint64_t size)
{
  if (size == size_)
    return Status::Ok;
  if (!scratch_ && !scratchRefused_ && size > kSpillThreshold)
    Spill();
  if (scratch_) {
    if (const Status status = scratch_->SetSize(size); !Succeeded(status))
      return status;
  } else if (size < size_) {
    // Keeps a partly used last chunk: 65537 bytes keep two chunks, 0 bytes none.
    chunks_.resize(static_cast<std::size_t>((size + kChunkSize - 1) / kChunkSize));
    // Otherwise the next first chunk would start at twice the freed capacity.
    if (chunks_.empty())
      headCapacity_ = 0;
  } else {
    if (const Status status = Reserve(size); !Succeeded(status))
      return status;
    ForEachPiece(size_, static_cast<std::size_t>(size - size_),
                 [](std::uint8_t* piece, std::size_t, std::size_t take) { std::memset(piece, 0, take); });
  }
  size_ = size;
  return Status::Ok;
}

}  // namespace storage
