// Compound files: any bytes open or are refused with a status; an opened file is walked through
// every storage and stream, and every stream is read to its end.

#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"
#include "storage/Stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Deeper than any sound file; the reader limits nesting itself, this only bounds the walk.
constexpr int kMaxDepth = 64;

void Walk(storage::Storage& storage, int depth)
{
  storage::ElementStat own;
  storage.Stat(own);
  std::vector<storage::ElementStat> elements;
  if (storage::Status::Ok != storage.Enumerate(elements))
    return;
  for (const storage::ElementStat& element : elements) {
    if (element.type == storage::ElementType::Stream) {
      std::unique_ptr<storage::Stream> stream;
      if (storage.OpenStream(element.name, storage::Access::Read, stream) != storage::Status::Ok)
        continue;
      std::vector<std::uint8_t> bytes;
      stream->ReadToEnd(bytes);
      std::uint64_t size = 0;
      stream->Size(size);
      stream->Seek(0, storage::SeekOrigin::Begin);
      std::uint8_t head[16];
      stream->Read(head, sizeof head);
    } else if (depth < kMaxDepth) {
      std::unique_ptr<storage::Storage> child;
      if (storage.OpenStorage(element.name, storage::Access::Read, child) == storage::Status::Ok)
        Walk(*child, depth + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  auto buffer = std::make_shared<storage::MemoryBuffer>(std::vector<std::uint8_t>(data, data + size));
  storage::Storage::IsCompoundFile(*buffer);
  storage::OpenOptions options;
  options.share = storage::Share::DenyWrite;
  std::unique_ptr<storage::Storage> root;
  if (storage::Storage::Open(buffer, options, root) == storage::Status::Ok)
    Walk(*root, 0);
  return 0;
}
