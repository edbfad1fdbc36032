/*
 * Checks the names of temporary files, how kAppdataPath hands out paths for them, and what the
 * purge in kGlobals deletes. The first two tests need no files, while the fixture tests work in a
 * fresh user folder. kAppdataPath is built anew for each call, so the folder it picks depends on
 * the current globals and the AppData entry in [Folders]. Purge tests describe their entries in a
 * table with backdated ages and the expected outcome, and ExpectPurge runs it.
 */
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/TempFileNames.h"
#include "core/settings/kAppdataPath.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Globals whose per-user folder lies in a fresh folder, registered as the current globals.
class TempFilesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    fs::create_directories(m_globals->GetUserFldr());
    // The text the failing calls report; the tests compare their error with it.
    m_strings.Set(5170, "Unable to create user AppData folder");
  }

  std::string UserFolder() const { return m_globals->GetUserFldr(); }

  // A file (or, with `folder`, a folder holding a file) written `age` ago.
  static fs::path Entry(const fs::path& path, std::chrono::seconds age, bool folder = false)
  {
    if (folder) {
      fs::create_directories(path / "inner");
      WriteWholeFile(path / "inner" / "x.txt", "x");
    } else {
      WriteWholeFile(path, "x");
    }
    // Set last, because creating something inside a folder renews the folder's own time. The inner
    // entries stay new, so an old folder is judged by its own time and not by its contents.
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    return path;
  }

  // One entry for the purge; `kept` tells whether it must still exist afterwards.
  struct PurgeCase {
    fs::path path;
    std::chrono::seconds age;
    bool folder;
    bool kept;
  };
  // Makes the entries, purges, and checks which are left.
  template <std::size_t N>
  void ExpectPurge(const PurgeCase (&entries)[N])
  {
    // All entries are made before the single purge, so they are judged side by side in one folder.
    for (const auto& e : entries)
      Entry(e.path, e.age, e.folder);
    m_globals->PurgeTempFiles();
    for (const auto& e : entries)
      EXPECT_EQ(fs::exists(e.path), e.kept) << e.path;
  }

  TempGlobals m_globals;
  TempProfile m_profile;
  FakeStringTable m_strings;
};

TEST(TempFileNamesTest, LifetimesAsSixDigits)
{
  // The digits are days, hours and minutes, two each. 90061 seconds are 1 day, 1 hour, 1 minute
  // and 1 second, which gives "010101" with the second dropped; 86399 gives "002359".
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {{90061, "010101"},
               {0, "000000"},
               {86399, "002359"},
               {3600 * 25 + 59, "010100"},
               {99 * 86400 + 23 * 3600 + 59 * 60, "992359"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatLifetimeText(c.seconds), c.text) << c.seconds;
    // Parsing gives back whole minutes, so 90061 returns as 90060.
    EXPECT_EQ(ParseLifetimeText(c.text), c.seconds / 60 * 60) << c.text;
  }
  // Five or seven digits are refused rather than padded or cut.
  EXPECT_FALSE(ParseLifetimeText("10230"));
  EXPECT_FALSE(ParseLifetimeText("0102300"));
}

TEST(TempFileNamesTest, RecognisesOnlyTheNamesTheModuleMakes)
{
  const std::string guid = "0F8E4C2A-1B3D-4E5F-9A7B-6C5D4E3F2A1B";
  EXPECT_TRUE(IsModuleTempFileName(MakeLifetimeTempFileName(90061, guid, "png")));
  EXPECT_TRUE(IsModuleTempFileName(MakeNamedTempFileName("report", "pdf")));
  // Each name misses one part of the pattern: the separator after "tmp", two of the six digits, a
  // digit replaced by a letter, the GUID, the extension, or the exact prefix.
  for (const char* name : {"tmp", "tmpfolder",
                           "tmp!0101!"
                           "0F8E4C2A-1B3D-4E5F-9A7B-6C5D4E3F2A1B.png",
                           "tmp!01010x!0F8E4C2A-1B3D-4E5F-9A7B-6C5D4E3F2A1B.png", "tmp!010101!not-a-guid.png",
                           "tmp!010101!0F8E4C2A-1B3D-4E5F-9A7B-6C5D4E3F2A1B", "tmp_noextension", "temp_x.txt"})
    EXPECT_FALSE(IsModuleTempFileName(name)) << name;
}

TEST_F(TempFilesTest, LifetimeFileNamesLieInTheUserFolderWithoutAWorkFolderSetting)
{
  std::string path;
  // Starts with a text to show that success clears the error.
  std::string error = "old";
  ASSERT_TRUE(kAppdataPath().CreateTempFileName(path, "png", 90061, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(UserFolder()));
  EXPECT_TRUE(
      std::regex_match(fs::path(path).filename().string(),
                       std::regex(R"(tmp!010101![0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\.png)")))
      << path;
  // The call hands out a name and does not create the file.
  EXPECT_FALSE(fs::exists(path));

  std::string second;
  ASSERT_TRUE(kAppdataPath().CreateTempFileName(second, "png", 0, error));
  EXPECT_NE(second, path);
  // Eleven characters cover "tmp!", the six digits and the closing "!". A lifetime of 0 is valid
  // and written as zeros.
  EXPECT_EQ(fs::path(second).filename().string().substr(0, 11), "tmp!000000!");
}

TEST_F(TempFilesTest, AWorkFolderThatIsMissingIsMadeFirst)
{
  // Two missing levels, so the parent has to be made as well.
  const fs::path work = m_globals.Root() / "work" / "nested";
  IniWriteString("Folders", "AppData", work.string());
  std::string path;
  std::string error;
  ASSERT_TRUE(kAppdataPath().CreateTempFileName(path, "xml", 60, error)) << error;
  EXPECT_EQ(fs::path(path).parent_path(), work);
  EXPECT_TRUE(fs::is_directory(work));
}

TEST_F(TempFilesTest, AWorkFolderThatCannotBeMadeIsAFailureWithItsCause)
{
  // A plain file in the middle of the path makes creating the folder fail whatever rights the test
  // runs with.
  WriteWholeFile(m_globals.Root() / "blocker", "a file where the folder should be");
  IniWriteString("Folders", "AppData", (m_globals.Root() / "blocker" / "work").string());
  std::string path = "old";
  std::string error;
  EXPECT_FALSE(kAppdataPath().CreateTempFileName(path, "xml", 60, error));
  EXPECT_EQ(path, "");
  // Finding the text at position 0 means that the error starts with it; the size check below then
  // requires a cause after the blank.
  EXPECT_EQ(error.rfind("Unable to create user AppData folder ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("Unable to create user AppData folder ").size());

  EXPECT_FALSE(kAppdataPath().CreateNamedTempFile("report", "pdf", path, error));
  EXPECT_EQ(path, "");
  EXPECT_EQ(error.rfind("Unable to create user AppData folder", 0), 0u) << error;
}

TEST_F(TempFilesTest, WithoutAnyFolderTheFailureNamesTheMissingFolder)
{
  // With no current globals and no AppData setting there is no folder to try, so the error is the
  // bare text without a cause.
  SetCurrentGlobals(nullptr);
  std::string path;
  std::string error;
  EXPECT_FALSE(kAppdataPath().CreateTempFileName(path, "xml", 60, error));
  EXPECT_EQ(error, "Unable to create user AppData folder");
  EXPECT_EQ(kAppdataPath().GetAppDataFolder(), "");
}

TEST_F(TempFilesTest, NamedFilesReplaceAnEarlierFileOfTheSameName)
{
  std::string path;
  std::string error;
  ASSERT_TRUE(kAppdataPath().CreateNamedTempFile("report", "pdf", path, error));
  EXPECT_EQ(path, (fs::path(UserFolder()) / "tmp_report.pdf").string());
  WriteWholeFile(path, "earlier");
  std::string again;
  ASSERT_TRUE(kAppdataPath().CreateNamedTempFile("report", "pdf", again, error));
  EXPECT_EQ(again, path);
  // The second call deletes the earlier file and returns the same path, which leaves the name free
  // for the caller to write.
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(TempFilesTest, ANamedFileThatCannotBeDeletedGivesNoPath)
{
  const fs::path stuck = fs::path(UserFolder()) / "tmp_report.pdf";
  // A folder with something in it takes the name and does not go away like a single file. The old
  // path must be cleared, so that the caller does not write there.
  fs::create_directories(stuck / "inside");
  std::string path = "old";
  std::string error;
  EXPECT_FALSE(kAppdataPath().CreateNamedTempFile("report", "pdf", path, error));
  EXPECT_EQ(path, "");
  EXPECT_TRUE(fs::exists(stuck));
}

TEST_F(TempFilesTest, ThePurgeKeepsWhatIsYoungAndStillWithinItsLifetime)
{
  const fs::path user = UserFolder();
  const std::string guid = "0F8E4C2A-1B3D-4E5F-9A7B-6C5D4E3F2A1B";
  // In the user folder, anything starting with "tmp" in either case goes after 48 hours, while a
  // lifetime name follows its own digits: 3600 seconds are over after 2 hours, 86400 are not.
  // "tmp!12345!x.png" has five digits, so it counts as an ordinary "tmp" name and is still young
  // at 1 hour. The 48h entry is slightly older than that by the time the purge runs.
  const PurgeCase entries[] = {
      {user / "tmpOld.dat", 48h, false, false},
      {user / "tmpOldFolder", 49h, true, false},
      {user / "TMP_upper.txt", 72h, false, false},
      {user / MakeNamedTempFileName("young", "pdf"), 47h, false, true},
      {user / MakeLifetimeTempFileName(3600, guid, "png"), 2h, false, false},
      {user / MakeLifetimeTempFileName(86400, guid, "jpg"), 2h, false, true},
      {user / MakeLifetimeTempFileName(0, guid, "bmp"), 0s, false, false},
      {user / "tmp!12345!x.png", 1h, false, true},
      {user / "notmp.dat", 100h, false, true},
  };
  ExpectPurge(entries);
}

TEST_F(TempFilesTest, AChosenWorkFolderLosesOnlyTheModulesExpiredFiles)
{
  const fs::path work = m_globals.Root() / "work";
  fs::create_directories(work);
  IniWriteString("Folders", "AppData", work.string());
  const std::string guid = "0F8E4C2A-1B3D-4E5F-9A7B-6C5D4E3F2A1B";
  // A chosen folder may hold the user's own files, so age and a "tmp" prefix are not enough there.
  // "tmpUserNotes.txt" and the folder "tmp" stay at 100 hours, whereas a name in the module's form
  // goes at 50.
  const PurgeCase entries[] = {
      {work / MakeLifetimeTempFileName(60, guid, "png"), 1h, false, false},
      {work / MakeLifetimeTempFileName(7200, guid, "jpg"), 1h, false, true},
      {work / MakeNamedTempFileName("old", "pdf"), 50h, false, false},
      {work / MakeNamedTempFileName("young", "pdf"), 1h, false, true},
      {work / "tmpUserNotes.txt", 100h, false, true},
      {work / "tmp", 100h, true, true},
  };
  ExpectPurge(entries);
}

TEST_F(TempFilesTest, DestroyingTheGlobalsPurges)
{
  const fs::path old = Entry(fs::path(UserFolder()) / "tmpOld.dat", 50h);
  {
    // A second object on the same folders; the block ends its life, and its destructor does the
    // purge before the check below.
    kGlobals sameFolders;
    ASSERT_EQ(sameFolders.InitProgramResourcePaths(m_globals.Sources()), 1);
  }
  EXPECT_FALSE(fs::exists(old));
}

}  // namespace
