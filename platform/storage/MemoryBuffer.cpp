/*
 * Keeps the current image as shared constant bytes and swaps the pointer under a mutex, so a
 * snapshot taken earlier stays whole when Store or Assign brings new bytes. The same mutex guards
 * the limit and the two counts of sharing locks.
 */
#include "storage/MemoryBuffer.h"

namespace storage {

MemoryBuffer::MemoryBuffer() : bytes_(std::make_shared<const std::vector<std::uint8_t>>()) {}

MemoryBuffer::MemoryBuffer(std::vector<std::uint8_t> bytes)
    : bytes_(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)))
{}

std::vector<std::uint8_t> MemoryBuffer::Bytes() const
{
  return *Snapshot();
}

std::size_t MemoryBuffer::Size() const
{
  return Snapshot()->size();
}

void MemoryBuffer::Assign(std::vector<std::uint8_t> bytes)
{
  // Allocated before the mutex is taken, so other threads wait only for the swap.
  auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  std::lock_guard lock(mutex_);
  bytes_ = std::move(shared);
}

void MemoryBuffer::SetLimit(std::size_t limit)
{
  std::lock_guard lock(mutex_);
  limit_ = limit;
}

std::size_t MemoryBuffer::Limit() const
{
  std::lock_guard lock(mutex_);
  return limit_;
}

std::shared_ptr<const std::vector<std::uint8_t>> MemoryBuffer::Snapshot() const
{
  std::lock_guard lock(mutex_);
  return bytes_;
}

Status MemoryBuffer::Store(std::shared_ptr<const std::vector<std::uint8_t>> bytes)
{
  std::lock_guard lock(mutex_);
  if (bytes->size() > limit_)
    return Status::MediumFull;
  bytes_ = std::move(bytes);
  return Status::Ok;
}

Status MemoryBuffer::Lock(Share share)
{
  std::lock_guard lock(mutex_);
  // With one DenyNone open held, a DenyWrite open succeeds and an Exclusive one fails.
  if (exclusive_ > 0 || (share == Share::Exclusive && shared_ > 0))
    return Status::ShareViolation;
  ++(share == Share::Exclusive ? exclusive_ : shared_);
  return Status::Ok;
}

void MemoryBuffer::Unlock(Share share)
{
  std::lock_guard lock(mutex_);
  // Takes the mode that Lock accepted; another could lower the wrong count.
  --(share == Share::Exclusive ? exclusive_ : shared_);
}

}  // namespace storage
