// Commits to files on disk: through symbolic links, with a folder that cannot be synced, and the first
// image of a new file, which is the only moment its name appears.

#include "FsyncHook.h"
#include "StorageTestSupport.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace storage::test {
namespace {

namespace fs = std::filesystem;

std::size_t EntriesIn(const fs::path& folder)
{
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Adds a stream to the document at path and commits.
Status AddStream(const fs::path& path, const char* name)
{
  std::unique_ptr<Storage> root;
  if (const Status status = Storage::Open(path, ReadWrite(), root); !Succeeded(status))
    return status;
  std::unique_ptr<Stream> stream;
  if (const Status status = root->CreateStream(name, CreateDisposition::FailIfExists, stream); !Succeeded(status))
    return status;
  if (const Status status = stream->Write("new", 3); !Succeeded(status))
    return status;
  return root->Commit();
}

std::vector<Element> TreeAt(const fs::path& path)
{
  std::unique_ptr<Storage> root;
  EXPECT_EQ(Storage::Open(path, ReadOnly(), root), Status::Ok) << path;
  return root ? ReadTree(*root) : std::vector<Element>();
}

// Fault mended: past the file-size limit set for the process (`ulimit -f`) the kernel's signal ended
// the host program in the middle of a commit. The commit now fails with the limit named, not the
// format's limit, leaves the file's last image whole and nothing beside it, and the program goes on;
// run in a child with the signal at its default.
TEST(FileCommit, ACommitPastTheFileSizeLimitFailsWithThatLimitAndTheProgramGoesOn)
{
  const TempFolder folder;
  const fs::path path = folder / "limited.cfb";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{16 * 1024, 16 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
      ::_exit(10);
    std::unique_ptr<Storage> root;
    if (Storage::Create(path, CreateDisposition::FailIfExists, ReadWrite(), root) != Status::Ok)
      ::_exit(11);
    // The stream's bytes may reach a scratch file before the commit does: whichever write passes
    // the limit first fails with it.
    const std::vector<std::uint8_t> bytes = Pattern(3, 256 * 1024);
    std::unique_ptr<Stream> stream;
    Status status = root->CreateStream("large", CreateDisposition::FailIfExists, stream);
    if (Succeeded(status))
      status = stream->Write(bytes.data(), bytes.size());
    stream.reset();
    if (Succeeded(status))
      status = root->Commit();
    root.reset();
    ::_exit(status == Status::FileSizeLimit ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit set, 11: no file made, 12: another status";
  // The file keeps the image it was created with, whole, and nothing is left beside it.
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
  EXPECT_TRUE(TreeAt(path).empty());
  EXPECT_STRNE(StatusText(Status::FileSizeLimit), StatusText(Status::FileTooLarge));
}

TEST(FileCommit, ACommitThroughASymbolicLinkUpdatesTheLinkedFile)
{
  const TempFolder folder;
  fs::create_directory(folder / "real");
  const fs::path real = folder / "real" / "doc.cfb";
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(real, CreateDisposition::FailIfExists, ReadWrite(), root), Status::Ok);
    Build(*root, {{"old", false, Pattern(1, 10), {}}});
    ASSERT_EQ(root->Commit(), Status::Ok);
  }
  // A relative link, and a link to that link.
  fs::create_symlink("real/doc.cfb", folder / "link.cfb");
  fs::create_symlink(folder / "link.cfb", folder / "second.cfb");

  ASSERT_EQ(AddStream(folder / "link.cfb", "one"), Status::Ok);
  ASSERT_EQ(AddStream(folder / "second.cfb", "two"), Status::Ok);
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(folder / "second.cfb", CreateDisposition::Replace, ReadWrite(), root), Status::Ok);
    Build(*root, {{"only", false, Pattern(2, 5), {}}});
    ASSERT_EQ(root->Commit(), Status::Ok);
  }

  EXPECT_TRUE(fs::is_symlink(folder / "link.cfb"));
  EXPECT_TRUE(fs::is_symlink(folder / "second.cfb"));
  ExpectSameTree(TreeAt(real), {{"only", false, Pattern(2, 5), {}}});
  EXPECT_EQ(EntriesIn(folder.Path()), 3u) << "no image left beside the links";
  EXPECT_EQ(EntriesIn(folder / "real"), 1u) << "no image left beside the file";

  ASSERT_EQ(AddStream(folder / "link.cfb", "three"), Status::Ok);
  ExpectSameTree(TreeAt(real), {{"only", false, Pattern(2, 5), {}}, {"three", false, {'n', 'e', 'w'}, {}}});
}

TEST(FileCommit, AFailedSyncOfTheFolderFailsTheCommit)
{
  const TempFolder folder;
  const fs::path path = folder / "doc.cfb";
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Storage::Create(path, CreateDisposition::FailIfExists, ReadWrite(), root), Status::Ok);
  Build(*root, {{"a", false, Pattern(1, 10), {}}});
  {
    int folderSyncs = 0;
    const ScopedFsyncHook hook([&](int fd) {
      if (!IsFolder(fd))
        return 0;
      ++folderSyncs;
      return EIO;
    });
    EXPECT_EQ(root->Commit(), Status::WriteFault);
    EXPECT_EQ(folderSyncs, 1);
  }
  // The change is still pending, so the next commit writes it again.
  EXPECT_EQ(root->Commit(), Status::Ok);
  root.reset();
  ExpectSameTree(TreeAt(path), {{"a", false, Pattern(1, 10), {}}});
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// A medium mounted read-only is said to be one, not taken for a missing permission.
TEST(FileCommit, ACommitOnAReadOnlyFileSystemSaysSo)
{
  const TempFolder folder;
  const fs::path path = folder / "doc.cfb";
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Storage::Create(path, CreateDisposition::FailIfExists, ReadWrite(), root), Status::Ok);
  Build(*root, {{"a", false, Pattern(1, 10), {}}});
  const ScopedFsyncHook hook([](int fd) { return IsFolder(fd) ? 0 : EROFS; });
  const Status status = root->Commit();
  EXPECT_EQ(status, Status::WriteProtected);
  EXPECT_EQ(std::string(StatusText(status)), "The file system is read-only: nothing can be written to it.");
}

TEST(FileCommit, ANewFileIsNamedOnlyWithItsFirstImage)
{
  for (const CreateDisposition disposition : {CreateDisposition::FailIfExists, CreateDisposition::Replace}) {
    SCOPED_TRACE(static_cast<int>(disposition));
    const TempFolder folder;
    const fs::path path = folder / "doc.cfb";
    bool namedBeforeDurable = true;
    {
      const ScopedFsyncHook hook([&](int fd) {
        if (!IsFolder(fd))
          namedBeforeDurable = fs::exists(path);
        return 0;
      });
      std::unique_ptr<Storage> root;
      ASSERT_EQ(Storage::Create(path, disposition, ReadWrite(), root), Status::Ok);
    }
    EXPECT_FALSE(namedBeforeDurable);
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_GT(fs::file_size(path), 0u);

    // A first image that cannot be written leaves nothing behind.
    const fs::path failed = folder / "failed.cfb";
    {
      const ScopedFsyncHook hook([](int fd) { return IsFolder(fd) ? 0 : EIO; });
      std::unique_ptr<Storage> root;
      EXPECT_EQ(Storage::Create(failed, disposition, ReadWrite(), root), Status::WriteFault);
    }
    EXPECT_FALSE(fs::exists(failed));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
  }
}

TEST(FileCommit, AFirstImageLeftUnsyncedStillNamesTheFileAndItsCommitSyncs)
{
  const struct {
    const char* name;
    CreateDisposition disposition;
    bool existing;
  } cases[] = {
      {"a new file", CreateDisposition::FailIfExists, false},
      {"a new file in place of none", CreateDisposition::Replace, false},
      {"a file in place of another", CreateDisposition::Replace, true},
  };
  for (const auto& c : cases) {
    for (const bool syncCreated : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (syncCreated ? ", synced" : ", unsynced"));
      const TempFolder folder;
      const fs::path path = folder / "doc.cfb";
      if (c.existing) {
        std::unique_ptr<Storage> old;
        ASSERT_EQ(Storage::Create(path, CreateDisposition::FailIfExists, ReadWrite(), old), Status::Ok);
        Build(*old, {{"old", false, Pattern(2, 10), {}}});
        ASSERT_EQ(old->Commit(), Status::Ok);
      }
      OpenOptions options = ReadWrite();
      options.syncCreated = syncCreated;
      int fileSyncs = 0;
      int folderSyncs = 0;
      const ScopedFsyncHook hook([&](int fd) {
        ++(IsFolder(fd) ? folderSyncs : fileSyncs);
        return 0;
      });
      std::unique_ptr<Storage> root;
      ASSERT_EQ(Storage::Create(path, c.disposition, options, root), Status::Ok);
      EXPECT_EQ(fileSyncs, syncCreated ? 1 : 0);
      EXPECT_EQ(folderSyncs, syncCreated ? 1 : 0);
      EXPECT_TRUE(fs::is_regular_file(path));
      EXPECT_GT(fs::file_size(path), 0u);

      // Every commit after the first image syncs the file and its folder.
      for (const char* name : {"a", "b"}) {
        fileSyncs = folderSyncs = 0;
        Build(*root, {{name, false, Pattern(1, 10), {}}});
        ASSERT_EQ(root->Commit(), Status::Ok) << name;
        EXPECT_EQ(fileSyncs, 1) << name;
        EXPECT_EQ(folderSyncs, 1) << name;
      }
      root.reset();
      ExpectSameTree(TreeAt(path), {{"a", false, Pattern(1, 10), {}}, {"b", false, Pattern(1, 10), {}}});
      EXPECT_EQ(EntriesIn(folder.Path()), 1u);
    }
  }
}

TEST(FileCommit, AFileThatTakesTheNameMeanwhileIsNotReplaced)
{
  const TempFolder folder;
  const fs::path path = folder / "doc.cfb";
  {
    const ScopedFsyncHook hook([&](int fd) {
      if (!IsFolder(fd) && !fs::exists(path))
        std::ofstream(path) << "someone else's";
      return 0;
    });
    std::unique_ptr<Storage> root;
    EXPECT_EQ(Storage::Create(path, CreateDisposition::FailIfExists, ReadWrite(), root), Status::FileAlreadyExists);
  }
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

}  // namespace
}  // namespace storage::test
