// Streams past the working copy's spill threshold through the whole store: transactions, a failed
// commit, copies between files.

#include "FsyncHook.h"
#include "StorageTestSupport.h"
#include "storage/WorkingCopy.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

namespace storage::test {
namespace {

// Three chunks and 17 bytes past the threshold, so "big" exceeds it as soon as it is built and its
// size does not sit on the boundary.
const std::size_t kLarge = WorkingCopy::kSpillThreshold + 3 * WorkingCopy::kChunkSize + 17;

class LargeStream : public BackedTest {
protected:
  // Commits the base tree and lets the root close on return, so each test starts by opening a
  // backing that already holds both streams.
  void SetUp() override
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Create(root), Status::Ok);
    Build(*root, {{"big", false, Pattern(1, kLarge), {}}, {"small", false, Pattern(2, 100), {}}});
    ASSERT_EQ(root->Commit(), Status::Ok);
  }

  // Overwrites the middle of "big" and appends past a gap, in 64 KiB writes as an application does.
  static std::vector<std::uint8_t> Change(Storage& root)
  {
    std::vector<std::uint8_t> expected = Pattern(1, kLarge);
    std::unique_ptr<Stream> big;
    EXPECT_EQ(root.OpenStream("big", Access::ReadWrite, big), Status::Ok);
    const std::vector<std::uint8_t> middle = Pattern(3, 1 << 20);
    EXPECT_EQ(big->Seek(1000, SeekOrigin::Begin), Status::Ok);
    // Sixteen writes of 65536 bytes make up the 1 MiB in middle; together they replace bytes 1000
    // up to, not including, 1049576.
    for (std::size_t at = 0; at < middle.size(); at += 1 << 16)
      EXPECT_EQ(big->Write(middle.data() + at, 1 << 16), Status::Ok);
    // The mirror needs kLarge to be at least 1000 + 2^20, or this copy would run past the end of
    // expected.
    std::copy(middle.begin(), middle.end(), expected.begin() + 1000);
    EXPECT_EQ(big->Seek(kLarge + 5000, SeekOrigin::Begin), Status::Ok);
    EXPECT_EQ(big->Write("tail", 4), Status::Ok);
    // The resize fills the 5000 bytes between the old end and the tail with zeros, which is what
    // the stream must return for the gap. The result is kLarge + 5004 bytes long.
    expected.resize(kLarge + 5000);
    expected.insert(expected.end(), {'t', 'a', 'i', 'l'});
    return expected;
  }

  // Only the content of "big" varies between tests. "big" stays ahead of "small" because
  // ExpectSameTree compares by position.
  std::vector<Element> Tree(std::vector<std::uint8_t> big) const
  {
    return {{"big", false, std::move(big), {}}, {"small", false, Pattern(2, 100), {}}};
  }
};

TEST_P(LargeStream, RevertDropsAndCommitKeepsALargeChange)
{
  const std::vector<std::uint8_t> before = BackingBytes();
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Open(root, ReadWrite(true)), Status::Ok);
  const std::vector<std::uint8_t> changed = Change(*root);
  ExpectSameTree(ReadTree(*root), Tree(changed));
  EXPECT_EQ(BackingBytes(), before) << "nothing reaches the backing before the commit";
  ASSERT_EQ(root->Revert(), Status::Ok);
  ExpectSameTree(ReadTree(*root), Tree(Pattern(1, kLarge)));

  // Change writes the same bytes on every call, so its result can be dropped here and the earlier
  // one compared instead.
  Change(*root);
  ASSERT_EQ(root->Commit(), Status::Ok);
  ExpectSameTree(ReadTree(*root), Tree(changed));
  root.reset();
  ASSERT_EQ(Open(root), Status::Ok);
  ExpectSameTree(ReadTree(*root), Tree(changed));
}

TEST_P(LargeStream, ACopyKeepsItsBytesWhenTheSourceChanges)
{
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Open(root, ReadWrite(true)), Status::Ok);
  // Left uncommitted on purpose: the copy below has to pick up the pending bytes, not the ones in
  // the backing.
  const std::vector<std::uint8_t> changed = Change(*root);
  auto other = std::make_shared<MemoryBuffer>();
  std::unique_ptr<Storage> copy;
  ASSERT_EQ(Storage::Create(other, ReadWrite(true), copy), Status::Ok);
  ASSERT_EQ(root->CopyTo(*copy), Status::Ok);

  std::unique_ptr<Stream> big;
  ASSERT_EQ(root->OpenStream("big", Access::ReadWrite, big), Status::Ok);
  ASSERT_EQ(big->Write("source", 6), Status::Ok);
  ASSERT_EQ(big->SetSize(10), Status::Ok);
  ExpectSameTree(ReadTree(*copy), Tree(changed));
  std::unique_ptr<Stream> copied;
  ASSERT_EQ(copy->OpenStream("big", Access::ReadWrite, copied), Status::Ok);
  ASSERT_EQ(copied->Write("copy", 4), Status::Ok);
  std::vector<std::uint8_t> bytes;
  // The six-byte write left the position at 6, so reading the whole stream needs a seek back
  // first.
  ASSERT_EQ(big->Seek(0, SeekOrigin::Begin), Status::Ok);
  ASSERT_EQ(big->ReadToEnd(bytes), Status::Ok);
  std::vector<std::uint8_t> source = changed;
  std::copy_n("source", 6, source.begin());
  // Ten bytes remain: "source" and then bytes 6 to 9 of the old content, which Change left alone
  // because its overwrite starts at 1000.
  source.resize(10);
  EXPECT_TRUE(bytes == source) << "a write to the copy leaves the source alone";
}

INSTANTIATE_TEST_SUITE_P(Backing, LargeStream, ::testing::Values(true, false), BackingName);

TEST(LargeStreamFile, AFailedCommitKeepsTheChangeForTheNextOne)
{
  const TempFolder folder;
  const std::filesystem::path path = folder / "doc.cfb";
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Storage::Create(path, CreateDisposition::FailIfExists, ReadWrite(true), root), Status::Ok);
  Build(*root, {{"big", false, Pattern(4, kLarge), {}}});
  {
    // Syncing a folder succeeds and syncing anything else reports EIO. The block ends the hook's
    // life before the retry, which then syncs normally.
    const ScopedFsyncHook hook([](int fd) { return IsFolder(fd) ? 0 : EIO; });
    EXPECT_EQ(root->Commit(), Status::WriteFault);
  }
  // The one entry is doc.cfb itself, counted while the root is still open.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1)
      << "neither the failed image nor the scratch file is left";
  // Nothing is rebuilt before this second commit, so the bytes it writes can only be those kept
  // from the failed one.
  ASSERT_EQ(root->Commit(), Status::Ok);
  root.reset();
  ASSERT_EQ(Storage::Open(path, ReadOnly(), root), Status::Ok);
  ExpectSameTree(ReadTree(*root), {{"big", false, Pattern(4, kLarge), {}}});
}

}  // namespace
}  // namespace storage::test
