// The sibling trees this library writes are ordered as lookups in other readers expect and satisfy the
// red-black rules: a black root, no red element with a red child, the same number of black elements on
// every path.

#include "StorageTestSupport.h"
#include "storage/CompoundFormat.h"
#include "storage/ElementName.h"

#include <gtest/gtest.h>

namespace storage::test {
namespace {

using format::Get16;
using format::Get32;

struct Entry {
  std::u16string name;
  std::uint8_t colour;
  std::uint32_t left;
  std::uint32_t right;
  std::uint32_t child;
};

std::vector<Entry> Directory(const std::vector<std::uint8_t>& image)
{
  std::vector<Entry> entries;
  const std::vector<std::uint32_t> fat = [&] {
    std::vector<std::uint32_t> table;
    const std::uint32_t count = Get32(&image[format::kFatSectorCountAt]);
    for (std::uint32_t i = 0; i < count && i < format::kHeaderDifatCount; ++i) {
      const std::size_t at = (Get32(&image[format::kHeaderDifatAt + 4 * i]) + 1) * 512;
      for (std::size_t j = 0; j < 128; ++j)
        table.push_back(Get32(&image[at + 4 * j]));
    }
    return table;
  }();
  for (std::uint32_t s = Get32(&image[format::kFirstDirSectorAt]); s != format::kEndOfChain; s = fat.at(s)) {
    for (std::size_t at = (s + 1) * 512; at < (s + 2) * 512; at += 128) {
      Entry entry{{},
                  image[at + format::kEntryColourAt],
                  Get32(&image[at + format::kEntryLeftAt]),
                  Get32(&image[at + format::kEntryRightAt]),
                  Get32(&image[at + format::kEntryChildAt])};
      for (std::size_t i = 0; i + 1 < Get16(&image[at + format::kEntryNameLengthAt]) / 2u; ++i)
        entry.name.push_back(static_cast<char16_t>(Get16(&image[at + 2 * i])));
      entries.push_back(entry);
    }
  }
  return entries;
}

// Checks the subtree at index and returns its black height; collects its names in order.
int Check(const std::vector<Entry>& entries, std::uint32_t index, bool parentRed, std::vector<std::u16string>& names)
{
  if (index == format::kNoEntry)
    return 1;
  const Entry& entry = entries.at(index);
  const bool red = entry.colour == format::kRed;
  EXPECT_FALSE(red && parentRed) << "red element under a red parent";
  const int left = Check(entries, entry.left, red, names);
  names.push_back(entry.name);
  const int right = Check(entries, entry.right, red, names);
  EXPECT_EQ(left, right) << "black heights differ";
  return left + (red ? 0 : 1);
}

TEST(SiblingTree, WrittenTreesAreOrderedRedBlackTrees)
{
  for (const int count : {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 40, 100}) {
    auto buffer = std::make_shared<MemoryBuffer>();
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(buffer, ReadWrite(), root), Status::Ok);
    // Names of mixed lengths and cases, created in an order unrelated to the sorted one.
    for (int i = 0; i < count; ++i) {
      const int n = (i * 37) % std::max(count, 1);
      std::string name = std::string(1 + n % 5, n % 2 ? 'a' : 'B') + std::to_string(n);
      std::unique_ptr<Stream> stream;
      ASSERT_EQ(root->CreateStream(name, CreateDisposition::FailIfExists, stream), Status::Ok) << name;
    }
    ASSERT_EQ(root->Commit(), Status::Ok);
    const std::vector<Entry> entries = Directory(buffer->Bytes());
    const std::uint32_t top = entries.at(0).child;
    if (top != format::kNoEntry) {
      EXPECT_EQ(entries.at(top).colour, format::kBlack) << count;
    }
    std::vector<std::u16string> names;
    Check(entries, top, false, names);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 1; i < names.size(); ++i)
      EXPECT_LT(CompareElementNames(names[i - 1], names[i]), 0) << count << " at " << i;
  }
}

}  // namespace
}  // namespace storage::test
