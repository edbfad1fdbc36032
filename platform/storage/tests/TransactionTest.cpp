// Transacted mode, sharing locks within and across processes, and commits cut short by a kill.

#include "StorageTestSupport.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace storage::test {
namespace {

// The starting tree of the tests. The order matters twice: parents stand before children because
// Build creates them in turn, and the list follows directory order, where shorter names come
// first, so "Sub" precedes "gone". The format keeps streams under 4096 bytes in the mini stream,
// so 40 bytes and 5000 or 9000 bytes take different storage paths.
std::vector<Element> BaseTree()
{
  return {{"Sub", true, {}, {}},
          {"Sub/inner", false, Pattern(1, 40), {}},
          {"gone", false, Pattern(2, 9000), {}},
          {"keep", false, Pattern(3, 5000), {}}};
}

// Changes of every kind: stream bytes, a new stream and storage, a destroyed stream, a rename, a class id.
void Change(Storage& root)
{
  // Both handles stay open until the function returns, so the destroy and the rename run while a
  // changed stream and a new storage are still held.
  std::unique_ptr<Stream> keep;
  ASSERT_EQ(root.OpenStream("keep", Access::ReadWrite, keep), Status::Ok);
  // Overwrites the first 7 of 5000 bytes; the length stays 5000, as ChangedTree expects.
  ASSERT_EQ(keep->Write("CHANGED", 7), Status::Ok);
  std::unique_ptr<Storage> made;
  ASSERT_EQ(root.CreateStorage("made", CreateDisposition::FailIfExists, made), Status::Ok);
  ASSERT_EQ(made->SetClass(*Clsid::Parse("{11111111-2222-3333-4444-555555555555}")), Status::Ok);
  ASSERT_EQ(root.DestroyElement("gone"), Status::Ok);
  // The child goes along with its storage: "Sub/inner" is then read as "Moved/inner".
  ASSERT_EQ(root.RenameElement("Sub", "Moved"), Status::Ok);
}

// The result of Change applied to BaseTree, so the two must be edited together. It is again in
// directory order: the four-letter names first, then "Moved".
std::vector<Element> ChangedTree()
{
  std::vector<std::uint8_t> keep = Pattern(3, 5000);
  std::copy_n("CHANGED", 7, keep.begin());
  return {{"keep", false, keep, {}},
          {"made", true, {}, *Clsid::Parse("{11111111-2222-3333-4444-555555555555}")},
          {"Moved", true, {}, {}},
          {"Moved/inner", false, Pattern(1, 40), {}}};
}

// Starts every test from a committed BaseTree with no handle open, since the root closes when
// SetUp returns.
class Transacted : public BackedTest {
protected:
  void SetUp() override
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Create(root), Status::Ok);
    Build(*root, BaseTree());
    ASSERT_EQ(root->Commit(), Status::Ok);
  }
};

TEST_P(Transacted, RevertDropsChangesAndCommitKeepsThem)
{
  // A raw snapshot, so any byte written early fails the test, even one that leaves the tree the
  // same.
  const std::vector<std::uint8_t> before = BackingBytes();
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Open(root, ReadWrite(true)), Status::Ok);
    // Opened before the changes to show that a revert also invalidates streams handed out earlier.
    std::unique_ptr<Stream> early;
    ASSERT_EQ(root->OpenStream("keep", Access::Read, early), Status::Ok);
    Change(*root);
    ExpectSameTree(ReadTree(*root), ChangedTree());
    EXPECT_EQ(BackingBytes(), before) << "nothing reaches the backing before the commit";
    ASSERT_EQ(root->Revert(), Status::Ok);
    ExpectSameTree(ReadTree(*root), BaseTree());
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(early->ReadToEnd(bytes), Status::Reverted);
    // Works a second time only if the revert really removed "made", because Change creates it with
    // FailIfExists. The scope then ends with these changes uncommitted.
    Change(*root);
  }
  EXPECT_EQ(BackingBytes(), before) << "closing without a commit drops the changes";
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Open(root, ReadWrite(true)), Status::Ok);
  ExpectSameTree(ReadTree(*root), BaseTree());
  Change(*root);
  ASSERT_EQ(root->Commit(), Status::Ok);
  EXPECT_NE(BackingBytes(), before);
  // A commit moves the baseline: this revert has nothing to undo and must not bring BaseTree back.
  ASSERT_EQ(root->Revert(), Status::Ok);
  ExpectSameTree(ReadTree(*root), ChangedTree());
  // Dropping the root first makes the last comparison read the backing and not the state held by
  // the old handle.
  root.reset();
  ASSERT_EQ(Open(root), Status::Ok);
  ExpectSameTree(ReadTree(*root), ChangedTree());
}

struct ShareCase {
  Share first;
  Share second;
  Status expected;
};

// The first open is read-write and transacted, the second read-only. Exclusive on either side
// refuses the second open, while the weaker modes coexist.
const ShareCase kShares[] = {
    {Share::Exclusive, Share::Exclusive, Status::ShareViolation},
    {Share::Exclusive, Share::DenyWrite, Status::ShareViolation},
    {Share::DenyWrite, Share::Exclusive, Status::ShareViolation},
    {Share::DenyNone, Share::Exclusive, Status::ShareViolation},
    {Share::DenyWrite, Share::DenyWrite, Status::Ok},
    {Share::DenyNone, Share::DenyWrite, Status::Ok},
};

TEST_P(Transacted, SharingDecidesWhetherASecondOpenSucceeds)
{
  for (const ShareCase& c : kShares) {
    std::unique_ptr<Storage> first;
    ASSERT_EQ(Open(first, {Access::ReadWrite, c.first, true}), Status::Ok);
    std::unique_ptr<Storage> second;
    EXPECT_EQ(Open(second, {Access::Read, c.second, false}), c.expected)
        << static_cast<int>(c.first) << " then " << static_cast<int>(c.second);
    second.reset();
    first.reset();
    // The same open is repeated with the first handle gone, so a refusal above can only have come
    // from that handle. Both locals die before the next row starts.
    EXPECT_EQ(Open(second, {Access::Read, c.second, false}), Status::Ok) << "the lock goes with the handle";
  }
}

INSTANTIATE_TEST_SUITE_P(Backing, Transacted, ::testing::Values(true, false), BackingName);

// Uses a file only, since a memory buffer is not shared between forked processes. SetUp writes in
// direct mode and closes the root before a test forks.
class CrossProcess : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(path_, CreateDisposition::Replace, ReadWrite(), root), Status::Ok);
    Build(*root, BaseTree());
  }

  // Runs body in a child process and returns its exit status (or 128 + signal).
  static int Wait(pid_t child)
  {
    int status = 0;
    ::waitpid(child, &status, 0);
    // Signal 9 (SIGKILL) gives 137, which cannot be mistaken for the exit codes 0 to 3 the
    // children use.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  TempFolder folder_;
  std::filesystem::path path_ = folder_ / "shared.cfb";
};

TEST_F(CrossProcess, ALockHeldByAnotherProcessIsAShareViolation)
{
  // The pipe is a handshake: the child writes its byte after the open, so the parent's read waits
  // until the lock is held.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<Storage> root;
    const bool opened = Storage::Open(path_, ReadWrite(), root) == Status::Ok;
    const char answer = opened ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    // Keeps root alive, and with it the lock. The child must not leave this block, or it would go
    // on running the parent's test.
    for (;;)
      ::pause();
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  std::unique_ptr<Storage> root;
  EXPECT_EQ(Storage::Open(path_, ReadOnly(), root), Status::ShareViolation);
  EXPECT_EQ(Storage::Open(folder_ / "missing.cfb", ReadOnly(), root), Status::FileNotFound);
  ::kill(child, SIGKILL);
  // A kill returns before the child is necessarily gone; waiting for it ensures that the kernel
  // has released its lock.
  Wait(child);
  ::close(ready[0]);
  ::close(ready[1]);
  // This handle stays open, and the second child below is refused because of it.
  EXPECT_EQ(Storage::Open(path_, ReadOnly(), root), Status::Ok) << "a dead process holds no lock";

  const pid_t second = ::fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    std::unique_ptr<Storage> other;
    ::_exit(Storage::Open(path_, ReadOnly(), other) == Status::ShareViolation ? 0 : 1);
  }
  EXPECT_EQ(Wait(second), 0) << "our lock stops the other process";
}

// The child commits new images as fast as it can and reports each one; after its first commit the
// parent lets it run a while longer, kills it, and checks that the file holds one whole image: "count"
// names the round and every byte of "data" matches it.
TEST_F(CrossProcess, AKilledCommitLeavesTheOldOrTheNewImage)
{
  // 3 MiB, so that a commit takes long enough for a kill to land inside it.
  constexpr std::size_t kDataSize = 3 << 20;
  const int delaysMs[] = {0, 1, 3, 7, 15, 30, 60, 100};
  for (const int delay : delaysMs) {
    int committed[2];
    ASSERT_EQ(::pipe(committed), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::unique_ptr<Storage> root;
      if (Storage::Open(path_, ReadWrite(true), root) != Status::Ok)
        ::_exit(2);
      std::vector<std::uint8_t> data(kDataSize);
      // The byte wraps while the text does not: round 300 fills with 44 and writes "300". The
      // check below applies the same cast.
      for (int round = 1;; ++round) {
        std::fill(data.begin(), data.end(), static_cast<std::uint8_t>(round));
        const std::string count = std::to_string(round);
        std::unique_ptr<Stream> stream;
        // Both streams go into one commit, so an image mixing two rounds shows up as a count that
        // disagrees with the data.
        if (root->CreateStream("data", CreateDisposition::Replace, stream) != Status::Ok ||
            stream->Write(data.data(), data.size()) != Status::Ok ||
            root->CreateStream("count", CreateDisposition::Replace, stream) != Status::Ok ||
            stream->Write(count.data(), count.size()) != Status::Ok || root->Commit() != Status::Ok)
          ::_exit(3);
        (void)!::write(committed[1], "c", 1);
      }
    }
    char signal = 0;
    ASSERT_EQ(::read(committed[0], &signal, 1), 1) << "the child never committed";
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::kill(child, SIGKILL);
    // 137 proves the child was still running; a failed open or commit would have ended it with 2
    // or 3.
    ASSERT_EQ(Wait(child), 128 + SIGKILL) << delay;
    ::close(committed[0]);
    ::close(committed[1]);

    std::unique_ptr<Storage> root;
    // Opens what the kill left behind with no repair step in between. The next pass forks a child
    // that opens the same file for writing.
    ASSERT_EQ(Storage::Open(path_, ReadOnly(), root), Status::Ok) << delay;
    std::unique_ptr<Stream> count;
    std::unique_ptr<Stream> stream;
    ASSERT_EQ(root->OpenStream("count", Access::Read, count), Status::Ok);
    ASSERT_EQ(root->OpenStream("data", Access::Read, stream), Status::Ok);
    std::vector<std::uint8_t> text;
    std::vector<std::uint8_t> data;
    ASSERT_EQ(count->ReadToEnd(text), Status::Ok);
    ASSERT_EQ(stream->ReadToEnd(data), Status::Ok);
    const int round = std::stoi(std::string(text.begin(), text.end()));
    ASSERT_EQ(data.size(), kDataSize) << delay;
    EXPECT_TRUE(
        std::all_of(data.begin(), data.end(), [&](std::uint8_t b) { return b == static_cast<std::uint8_t>(round); }))
        << "round " << round << " after " << delay << " ms";
  }
  // The next commit by an exclusive holder clears the images the killed commits left behind.
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Storage::Open(path_, ReadWrite(), root), Status::Ok);
  ASSERT_EQ(root->SetStateBits(1, 1), Status::Ok);
  ASSERT_EQ(root->Commit(), Status::Ok);
  // Counts every entry in the folder, so anything beside shared.cfb fails.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace storage::test
