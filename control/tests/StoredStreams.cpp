/*
 * Flattens a compound file into a map from path to bytes, so two stored casebooks can be compared
 * as plain values. Streams opens the bytes from memory and CollectStreams walks the storages depth
 * first.
 */
#include "StoredStreams.h"

#include "com/variants/SafeArray.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"
#include "storage/Stream.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Returns nothing because gtest's ASSERT macros need a void function; a failed one leaves only the
// current level of the recursion.
void CollectStreams(storage::Storage& storage, const std::string& path, StreamMap& streams)
{
  std::vector<storage::ElementStat> elements;
  ASSERT_EQ(storage.Enumerate(elements), storage::Status::Ok);
  for (const storage::ElementStat& element : elements) {
    if (element.type == storage::ElementType::Storage) {
      std::unique_ptr<storage::Storage> child;
      ASSERT_EQ(storage.OpenStorage(element.name, storage::Access::Read, child), storage::Status::Ok);
      // Nested names are joined with slashes: stream "c" in storage "b" of storage "a" is filed
      // under "a/b/c".
      CollectStreams(*child, path + element.name + "/", streams);
      continue;
    }
    std::unique_ptr<storage::Stream> stream;
    ASSERT_EQ(storage.OpenStream(element.name, storage::Access::Read, stream), storage::Status::Ok);
    // Indexing the map creates the entry, so a stream without bytes is still listed.
    ASSERT_EQ(stream->ReadToEnd(streams[path + element.name]), storage::Status::Ok);
  }
}

}  // namespace

std::vector<std::uint8_t> Bytes(const COleVariant& value)
{
  // Both the exact type and a non-null array are needed before the array's header is read.
  if (value.vt != (VT_ARRAY | VT_UI1) || !value.parray)
    return {};
  const auto* data = static_cast<const std::uint8_t*>(value.parray->pvData);
  return std::vector<std::uint8_t>(data, data + value.parray->rgsabound[0].cElements);
}

StreamMap Streams(const std::vector<std::uint8_t>& bytes)
{
  StreamMap streams;
  std::unique_ptr<storage::Storage> root;
  const storage::OpenOptions options{storage::Access::Read, storage::Share::Exclusive, false};
  EXPECT_EQ(storage::Storage::Open(std::make_shared<storage::MemoryBuffer>(bytes), options, root), storage::Status::Ok);
  if (root)
    CollectStreams(*root, "", streams);
  return streams;
}
