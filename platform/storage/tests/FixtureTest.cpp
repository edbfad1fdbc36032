// Compound files written by other tools (see tests/data/cfb/README.md) read here.

#include "StorageTestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace storage::test {
namespace {

// Without the environment variable the path is relative, so the tests then have to run two levels
// below the source root.
std::filesystem::path Fixture(const std::string& name)
{
  const char* root = std::getenv("QUENDA_SOURCE_DIR");
  return std::filesystem::path(root ? root : "../..") / "tests/data/cfb" / name;
}

// Regenerates the expected bytes from seed and size, so both must match what the fixture's stream
// holds.
Element StreamOf(const char* path, int seed, std::size_t size)
{
  return {path, false, Pattern(seed, size), {}};
}

Element FolderOf(const char* path, Clsid clsid = {})
{
  return {path, true, {}, clsid};
}

// Sizes run from 1 byte for item00 to 391 for item39, each with its own seed, so swapped streams
// would show. Nested has six letters like the items and N sorts after I, so it follows them.
std::vector<Element> WideTree()
{
  std::vector<Element> tree{FolderOf("Items")};
  for (int n = 0; n < 40; ++n) {
    char path[24];
    std::snprintf(path, sizeof path, "Items/item%02d", n);
    tree.push_back(StreamOf(path, 20 + n, static_cast<std::size_t>(10 * n + 1)));
  }
  tree.push_back(FolderOf("Items/Nested"));
  tree.push_back(StreamOf("Items/Nested/x", 99, 4100));
  return tree;
}

struct FixtureCase {
  const char* file;
  std::vector<Element> tree;  // in directory-tree order
};

const std::vector<FixtureCase>& Fixtures()
{
  // Siblings are listed shorter name first, so one precedes Beta. The sizes 63 and 64, and 4095
  // and 4096, sit on either side of a boundary.
  static const std::vector<FixtureCase> cases = {
      {"gsf-nested.cfb",
       {FolderOf("Alpha"), StreamOf("Alpha/one", 3, 1), FolderOf("Alpha/Beta"), FolderOf("Alpha/Beta/Gamma"),
        StreamOf("Alpha/Beta/Gamma/deep", 1, 300), StreamOf("Alpha/empty", 2, 0), StreamOf("Alpha/mini63", 4, 63),
        StreamOf("Alpha/mini64", 5, 64), StreamOf("big5000", 8, 5000), StreamOf("big70000", 9, 70000),
        StreamOf("edge4095", 6, 4095), StreamOf("edge4096", 7, 4096)}},
      {"gsf-wide.cfb", WideTree()},
      {"v4-small.cfb",
       {StreamOf("Mini", 40, 100), FolderOf("Folder", *Clsid::Parse("{04030201-0605-0807-090A-0B0C0D0E0F10}")),
        StreamOf("Folder/Inner", 41, 5000)}},
  };
  return cases;
}

TEST(Fixtures, TreesAndBytesFromOtherWritersReadHere)
{
  for (const FixtureCase& c : Fixtures()) {
    SCOPED_TRACE(c.file);
    std::unique_ptr<Storage> root;
    // The fixtures are shared with other test programs that may run at the same time: read them
    // under a shared lock.
    ASSERT_EQ(Storage::Open(Fixture(c.file), {Access::Read, Share::DenyWrite, false}, root), Status::Ok);
    ExpectSameTree(ReadTree(*root), c.tree);
  }
}

TEST(Fixtures, ChangedCopiesAreWrittenAsVersion3AndKeepTheRest)
{
  for (const FixtureCase& c : Fixtures()) {
    SCOPED_TRACE(c.file);
    // The change is made to a copy in memory, so the fixture on disk stays as it was.
    auto buffer = std::make_shared<MemoryBuffer>(ReadFile(Fixture(c.file)));
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Open(buffer, ReadWrite(), root), Status::Ok);
    std::unique_ptr<Stream> added;
    ASSERT_EQ(root->CreateStream("added", CreateDisposition::FailIfExists, added), Status::Ok);
    ASSERT_EQ(added->Write("new", 3), Status::Ok);
    ASSERT_EQ(root->Commit(), Status::Ok);
    // The stream and root are released before the buffer is read and opened again, so the checks
    // see the committed image and not the live tree.
    added.reset();
    root.reset();
    const std::vector<std::uint8_t> bytes = buffer->Bytes();
    // Guards the index below: a truncated image stops the test here instead of being read past its
    // end.
    ASSERT_GT(bytes.size(), 0x1Fu);
    EXPECT_EQ(bytes[0x1A], 3) << "major version";
    ASSERT_EQ(Storage::Open(buffer, ReadOnly(), root), Status::Ok);
    std::vector<Element> expected = c.tree;
    expected.push_back({"added", false, {'n', 'e', 'w'}, {}});
    std::vector<Element> actual = ReadTree(*root);
    // "added" has five letters: it sits wherever the order of the root's children puts it.
    auto at = std::find_if(actual.begin(), actual.end(), [](const Element& e) { return e.path == "added"; });
    // The rotation needs a real element: from the end, at + 1 would lie outside the vector.
    ASSERT_NE(at, actual.end());
    // Moves added to the back and keeps the order of the others. In gsf-nested.cfb it sorts before
    // Alpha, as D precedes L, so added, Alpha, ..., edge4096 becomes Alpha, ..., edge4096, added,
    // as expected lists it.
    std::rotate(at, at + 1, actual.end());
    ExpectSameTree(actual, expected);
  }
}

}  // namespace
}  // namespace storage::test
