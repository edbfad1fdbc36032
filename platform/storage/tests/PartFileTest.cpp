// Files written beside their target, and the sweep of those a killed writer left behind.
#include "storage/PartFile.h"

#include "storage/Storage.h"
#include "storage/Stream.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace storage::test {
namespace {

namespace fs = std::filesystem;

// Returns bare names as a set, so comparisons do not depend on the order in which the folder is
// listed.
std::set<std::string> NamesIn(const fs::path& folder)
{
  std::set<std::string> names;
  for (const fs::path& file : FilesIn(folder))
    names.insert(file.filename().string());
  return names;
}

TEST(PartFile, WritesBesideTheTargetAndReplacesItOnCommit)
{
  TempFolder folder;
  const auto target = folder / "plan.png";
  WriteWholeFile(target, "old");
  PartFile file(target);
  EXPECT_NE(file.WritePath(), target);
  EXPECT_EQ(file.WritePath().parent_path(), folder.Path());
  // rfind with position 0 can only match at the start, which makes this a prefix check. The rest
  // of the name is left open.
  EXPECT_EQ(file.WritePath().filename().string().rfind(".plan.png.", 0), 0u) << file.WritePath();
  WriteWholeFile(file.WritePath(), "new");
  EXPECT_EQ(ReadWholeFile(target), "old") << "the target is untouched until the commit";
  ASSERT_EQ(file.Commit(), Status::Ok);
  EXPECT_EQ(ReadWholeFile(target), "new");
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"plan.png"});
}

TEST(PartFile, AFileNeverCommittedIsRemovedAndLeavesNoTarget)
{
  TempFolder folder;
  {
    // The inner block runs the destructor before the folder is checked; Commit is never called on
    // this path.
    PartFile file(folder / "plan.png");
    WriteWholeFile(file.WritePath(), "half");
  }
  EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

TEST(PartFile, WithoutTheFolderTheTargetItselfIsWritten)
{
  TempFolder folder;
  // The folder "none" is never created, so there is no place beside the target for a part file and
  // WritePath falls back to the target.
  const auto target = folder / "none" / "plan.png";
  PartFile file(target);
  EXPECT_EQ(file.WritePath(), target);
}

TEST(PartFile, ACommitThatCannotMoveTheFileSaysWhyAndRemovesIt)
{
  TempFolder folder;
  // A file cannot be renamed over a directory, so this one at the target's name makes the commit
  // fail.
  fs::create_directories(folder / "plan.png" / "inside");
  {
    PartFile file(folder / "plan.png");
    WriteWholeFile(file.WritePath(), "new");
    EXPECT_EQ(file.Commit(), Status::AccessDenied) << "a folder with content is in the way (EISDIR)";
  }
  EXPECT_TRUE(FilesIn(folder.Path()).empty()) << "no part file left";
  EXPECT_TRUE(fs::is_directory(folder / "plan.png" / "inside"));
}

// A new part file of the target removes the leftovers nobody holds a lock on, and only those of that
// target: names of other shapes and other targets stay.
TEST(PartFile, ANewPartFileSweepsTheUnlockedLeftoversOfItsTarget)
{
  TempFolder folder;
  // Apart from the target itself, each name misses the swept shape in one respect: letters instead
  // of a number, no leading dot, another target, an empty number, a longer suffix, or seven
  // trailing characters instead of six.
  const std::set<std::string> kept = {
      "plan.png",        ".plan.png.abc.part",   "plan.png.12.part",           ".other.png.12.part",
      ".plan.png..part", ".plan.png.12.partial", "..plan.png.12.part.AbCdEfG",
  };
  // Both accepted shapes: dot, target, number and ".part", with the largest 32-bit number as the
  // upper edge, and the form with two dots and six trailing characters.
  const std::set<std::string> swept = {".plan.png.12.part", ".plan.png.4294967295.part", "..plan.png.7.part.AbCdEf"};
  for (const std::string& name : kept)
    WriteWholeFile(folder / name, "x");
  for (const std::string& name : swept)
    WriteWholeFile(folder / name, "left by a killed writer");
  // The descriptor stays open until after the check, since closing it would drop the lock. A
  // shared lock is already enough to keep the file.
  const int held = ::open((folder / ".plan.png.99.part").c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_SH), 0) << "a living writer's lock";

  PartFile file(folder / "plan.png");
  std::set<std::string> expected = kept;
  expected.insert(".plan.png.99.part");
  // The new part file exists on disk as soon as it is constructed, so its own name belongs in the
  // expected set.
  expected.insert(file.WritePath().filename().string());
  EXPECT_EQ(NamesIn(folder.Path()), expected);
  ::close(held);
}

// The child writes a compound file at its part file's name, the way a store does, reports and waits;
// the parent kills it mid-store. While the child lives its files stay; after its death the next part
// file of the target sweeps them.
TEST(PartFile, AStoreKilledMidWayLeavesNothingForGood)
{
  TempFolder folder;
  const auto target = folder / "case.zqt";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child never leaves this branch, so it cannot go on to run the parent's checks or the
  // remaining tests.
  if (child == 0) {
    PartFile part(target);
    std::unique_ptr<Storage> root;
    std::unique_ptr<Stream> stream;
    const std::string bytes(100000, 'c');
    // The chain stops at the first step that fails, and the parent then reads 'n' instead of 'y'.
    const bool written = part.CreateStorage(false, root) == Status::Ok &&
                         root->CreateStream("Contents", CreateDisposition::FailIfExists, stream) == Status::Ok &&
                         stream->Write(bytes.data(), bytes.size()) == Status::Ok && root->Commit() == Status::Ok;
    (void)!::write(ready[1], written ? "y" : "n", 1);
    // pause returns after a handled signal, hence the loop. The objects above stay alive until
    // SIGKILL, which runs no destructors and so leaves the part file behind.
    for (;;)
      ::pause();
  }
  char answer = 0;
  // Blocks until the child has reported, so the folder is not listed while the child is still
  // writing.
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  const std::set<std::string> left = NamesIn(folder.Path());
  ASSERT_EQ(left.size(), 1u) << "the child's part file, its commit done";
  {
    // Constructing this object triggers a sweep while the child lives. It adds a file of its own,
    // so the check looks for the child's name rather than comparing the whole folder.
    PartFile other(target);
    EXPECT_EQ(NamesIn(folder.Path()).count(*left.begin()), 1u) << "a living store's file stays";
  }
  ::kill(child, SIGKILL);
  int status = 0;
  // Waiting for the child to end guarantees that its descriptors are closed and its locks released
  // before the next sweep looks at the file.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(ready[0]);
  ::close(ready[1]);

  // The sweep happens in this constructor; the commit below then turns the new part file into the
  // target, leaving a single name.
  PartFile next(target);
  WriteWholeFile(next.WritePath(), "whole");
  ASSERT_EQ(next.Commit(), Status::Ok);
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"case.zqt"});
}

}  // namespace
}  // namespace storage::test
