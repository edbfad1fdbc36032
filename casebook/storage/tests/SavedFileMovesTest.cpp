/*
 * Checks how a finished working file takes the place of a saved one, by rename on one file system
 * and by copy across two. The fixture makes a "work" folder with the new image and a "cases"
 * folder with the old one, and the tests then run MoveFileToTarget or ReplaceSavedFile.
 * FileStepFaults records the steps taken and can make a named step fail with a chosen errno. The
 * rule under test is that a failure before the new file gets the target's name leaves both files
 * as they were and no extra file beside them. WholePercent, which rounds the progress, is checked
 * on its own from a table.
 */
#include "casebook/storage/SavedFileMoves.h"

#include "casebook/tests/FileStepFaults.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace saved_file_moves_test {
namespace {

namespace fs = std::filesystem;

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct PercentCase {
  const char* name;
  std::uint64_t done;
  std::uint64_t total;
  int percent;
};

// The pairs sit at the edges of rounding: 1 of 200 is exactly 0.5 % and gives 1, while 1 of 201 is
// about 0.498 % and gives 0. A total of 0 gives 100 instead of a division by zero. For 2^63 of
// 2^64 - 1, a plain multiplication by 100 would overflow 64 bits.
const PercentCase kPercentCases[] = {
    {"OneThirdRoundsDown", 1, 3, 33},
    {"TwoThirdsRoundUp", 2, 3, 67},
    {"AHalfIsExact", 1, 2, 50},
    {"HalfAPercentRoundsAwayFromZero", 1, 200, 1},
    {"JustBelowHalfAPercentRoundsToZero", 1, 201, 0},
    {"NothingDone", 0, 5, 0},
    {"AllDone", 5, 5, 100},
    {"AnEmptyFileIsDone", 0, 0, 100},
    {"HugeFilesDoNotOverflow", 1ull << 63, ~0ull, 50},
};

class WholePercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(WholePercentTest, RoundsHalfAwayFromZero)
{
  EXPECT_EQ(WholePercent(GetParam().done, GetParam().total), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Shares, WholePercentTest, ::testing::ValuesIn(kPercentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder on another file system than the temporary folder, removed with its files; empty when the
// machine has none to offer.
class OtherFileSystemFolder {
public:
  // The path stays empty when a stat call fails or when both folders report the same device
  // number, since a rename between them would then need no copy. On success mkdtemp has replaced
  // the X characters in the pattern with a unique ending.
  explicit OtherFileSystemFolder(const fs::path& near)
  {
    std::string pattern = "/dev/shm/quenda-move-XXXXXX";
    struct stat nearStat {
    }, shmStat{};
    if (::stat(near.c_str(), &nearStat) != 0 || ::stat("/dev/shm", &shmStat) != 0 || nearStat.st_dev == shmStat.st_dev)
      return;
    if (::mkdtemp(pattern.data()))
      m_path = pattern;
  }
  // The overload with an error code keeps the destructor from throwing, and the check spares the
  // case where no folder was made.
  ~OtherFileSystemFolder()
  {
    std::error_code ignored;
    if (!m_path.empty())
      fs::remove_all(m_path, ignored);
  }
  // A copy would remove the same folder a second time, possibly while the first object still uses
  // it.
  OtherFileSystemFolder(const OtherFileSystemFolder&) = delete;
  OtherFileSystemFolder& operator=(const OtherFileSystemFolder&) = delete;
  const fs::path& Path() const { return m_path; }

private:
  fs::path m_path;
};

class SavedFileMovesTest : public ::testing::Test {
protected:
  SavedFileMovesTest()
  {
    fs::create_directories(m_working);
    fs::create_directories(m_saved);
    WriteWholeFile(m_source, "new image");
    WriteWholeFile(m_target, "old image");
  }

  // The folders hold the source and the old target and nothing else.
  void ExpectUntouched()
  {
    // The two listings matter as much as the contents: a half-written copy left in either folder
    // fails them.
    EXPECT_EQ(ReadWholeFile(m_target), "old image");
    EXPECT_EQ(ReadWholeFile(m_source), "new image");
    EXPECT_EQ(FilesIn(m_saved), std::vector<fs::path>{m_target});
    EXPECT_EQ(FilesIn(m_working), std::vector<fs::path>{m_source});
  }

  // The paths below are built from m_folder by their initialisers, so it has to stay declared
  // before them.
  LogCapture m_log;
  TempFolder m_folder;
  fs::path m_working = m_folder / "work";
  fs::path m_saved = m_folder / "cases";
  fs::path m_source = m_working / "~zqt1234.zqt";
  fs::path m_target = m_saved / "case.zqt";
};

TEST_F(SavedFileMovesTest, AMoveReplacesTheTargetAndFlushesTheFileBeforeTheRename)
{
  // Without any failures given, the object only records the steps.
  FileStepFaults faults;
  std::string error;
  ASSERT_TRUE(MoveFileToTarget(m_source.string(), m_target.string(), error)) << error;
  EXPECT_EQ(ReadWholeFile(m_target), "new image");
  EXPECT_FALSE(fs::exists(m_source));
  EXPECT_EQ(FilesIn(m_saved), std::vector<fs::path>{m_target});
  // The order protects the saved file: the bytes reach the disk before the name points at them,
  // and the folder is flushed last so that the rename itself lasts.
  EXPECT_EQ(faults.steps, (std::vector<std::string>{"sync source", "rename", "sync folder"}));
}

TEST_F(SavedFileMovesTest, AMoveToANewNameCreatesTheTarget)
{
  std::string error;
  const fs::path fresh = m_saved / "fresh.zqt";
  ASSERT_TRUE(MoveFileToTarget(m_source.string(), fresh.string(), error)) << error;
  EXPECT_EQ(ReadWholeFile(fresh), "new image");
  EXPECT_EQ(ReadWholeFile(m_target), "old image");
}

TEST_F(SavedFileMovesTest, AReplacedSavedFileLeavesNoBackupAndAnswersTrue)
{
  std::string error;
  ASSERT_TRUE(ReplaceSavedFile(m_source.string(), m_target.string(), error)) << error;
  EXPECT_EQ(ReadWholeFile(m_target), "new image");
  EXPECT_EQ(FilesIn(m_saved), std::vector<fs::path>{m_target});
  EXPECT_EQ(FilesIn(m_working), std::vector<fs::path>{});
}

class FailedStepTest : public SavedFileMovesTest, public ::testing::WithParamInterface<const char*> {};

// Each step before the new file takes the target's name, on the same file system and (a rename
// answering EXDEV) across file systems.
TEST_P(FailedStepTest, KeepsTheOldTargetWholeAndTheSourceInPlace)
{
  // "sync source" and "rename" are reached by a plain move. The other four belong to the copy,
  // which starts only when the rename answers EXDEV; for "copy" the failures are therefore copy =
  // EIO and rename = EXDEV.
  const std::string step = GetParam();
  const bool acrossFileSystems = step != "sync source" && step != "rename";
  std::map<std::string, int, std::less<>> failures{{step, EIO}};
  if (acrossFileSystems)
    failures["rename"] = EXDEV;
  FileStepFaults faults(failures);
  // Both functions can run in turn on the same files because a failed move must leave them
  // untouched for the next.
  for (const bool replace : {false, true}) {
    std::string error;
    const bool moved = replace ? ReplaceSavedFile(m_source.string(), m_target.string(), error)
                               : MoveFileToTarget(m_source.string(), m_target.string(), error);
    EXPECT_FALSE(moved);
    EXPECT_EQ(error, std::strerror(EIO));
    ExpectUntouched();
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedStepTest,
                         ::testing::Values("sync source", "rename", "create copy", "copy", "sync copy", "rename copy"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Test names may not contain blanks, so "sync source" becomes
                           // "syncsource".
                           std::erase(name, ' ');
                           return name;
                         });

// By the time the folder is flushed the new file already carries the target's name, so the failure
// is only logged and the caller still hears of success.
TEST_F(SavedFileMovesTest, AFolderThatIsNotFlushedAfterTheRenameStillCountsAsReplaced)
{
  FileStepFaults faults({{"sync folder", EIO}});
  std::string error;
  EXPECT_TRUE(ReplaceSavedFile(m_source.string(), m_target.string(), error));
  EXPECT_EQ(ReadWholeFile(m_target), "new image");
  EXPECT_NE(m_log.Text().find("was not flushed"), std::string::npos);
}

TEST_F(SavedFileMovesTest, ACopyAcrossFileSystemsReplacesTheTargetWithProgressInWholePercent)
{
  const OtherFileSystemFolder other(m_folder.Path());
  if (other.Path().empty())
    GTEST_SKIP() << "no second file system beside the temporary folder";
  // Three whole 64 KiB blocks and half a block: 3 * 65536 + 32768 bytes.
  const std::string image(3 * 65536 + 32768, 'x');
  // Replaces the fixture's short image, which would fit into one block and report a single
  // position.
  WriteWholeFile(m_source, image);
  const fs::path target = other.Path() / "case.zqt";
  WriteWholeFile(target, "old image");
  std::vector<int> positions;
  std::string error;
  ASSERT_TRUE(MoveFileToTarget(m_source.string(), target.string(), error, [&positions](int percent) {
    positions.push_back(percent);
  })) << error;
  EXPECT_EQ(ReadWholeFile(target), image);
  EXPECT_FALSE(fs::exists(m_source));
  // The copy was written under another name first; nothing of it may remain next to the target.
  EXPECT_EQ(FilesIn(other.Path()), std::vector<fs::path>{target});
  // 65536 / 229376 = 28.57 %, 131072 / 229376 = 57.14 %, 196608 / 229376 = 85.71 %, then all.
  EXPECT_EQ(positions, (std::vector<int>{29, 57, 86, 100}));
}

}  // namespace
}  // namespace saved_file_moves_test
