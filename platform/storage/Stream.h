#pragma once
// A handle to one stream of a compound file, with its own seek position.

#include "storage/ElementStat.h"
#include "storage/OpenOptions.h"
#include "storage/Status.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace storage {

class CompoundFile;
struct Node;

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Reads up to count bytes at the position and advances it; at the end fewer bytes, down to none,
  // is still Ok.
  Status Read(void* buffer, std::size_t count, std::size_t* read = nullptr);
  // Writes at the position and advances it; a position past the end first fills the gap with zeros.
  Status Write(const void* data, std::size_t count, std::size_t* written = nullptr);
  // A position before the start is InvalidFunction; one past the end is allowed.
  Status Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t* position = nullptr);
  // Shortens or extends with zeros; the position is left where it is.
  Status SetSize(std::uint64_t size);
  Status Size(std::uint64_t& size) const;
  Status Stat(ElementStat& stat) const;
  // Reads from the position to the end.
  Status ReadToEnd(std::vector<std::uint8_t>& bytes);

private:
  friend class Storage;
  Stream(std::shared_ptr<CompoundFile> file, std::shared_ptr<Node> node, Access access);
  Status Live() const;
  Status Writable() const;

  std::shared_ptr<CompoundFile> file_;
  std::shared_ptr<Node> node_;
  Access access_;
  std::uint64_t position_ = 0;
};

}  // namespace storage
