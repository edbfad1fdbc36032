/*
 * Checks where the profile lies, how it is opened and deleted, and when the tool configuration
 * files open. The fixture replaces the program opener with one that only records paths, and the
 * message display query with a member that the tests set. MessageBoxRecorder gives the chosen
 * answer and keeps the question. The tests then compare the recorded paths and boxes, and the
 * files on disk, with what each case expects.
 */
#include "core/settings/ConfigFileViewers.h"

#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/TempGlobals.h"
#include "profile/ProfileFile.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/Unprivileged.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ConfigFileViewersTest : public ::testing::Test {
protected:
  ConfigFileViewersTest()
  {
    m_strings.Set(5042, "Delete configuration file?");
    // Answers true, as if a program had started, so the callers go on as after a real opening.
    m_previousOpener = SetUserProgramOpener([this](const std::string& path) {
      m_opened.push_back(path);
      return true;
    });
    m_previousDisplay = SetMessageDisplayQuery([this] { return m_messageDisplay; });
  }
  // Both hooks capture this object, so the previous ones must be back in place before its members
  // are destroyed.
  ~ConfigFileViewersTest() override
  {
    SetMessageDisplayQuery(m_previousDisplay);
    SetUserProgramOpener(m_previousOpener);
  }

  fs::path UserFolder() const { return m_globals->GetUserFldr(); }

  TempGlobals m_globals;
  TempProfile m_profile{"[ToolXml]\r\nSymbols=&SysFldr/symb.xml\r\nPropBar=-propbar.xml\r\n"};
  FakeStringTable m_strings;
  int m_messageDisplay = 1;
  std::vector<std::string> m_opened;

private:
  UserProgramOpener m_previousOpener;
  IntSettingQuery m_previousDisplay;
};

TEST_F(ConfigFileViewersTest, ABareProfileNameLiesInTheUserFolderAndAPathIsKept)
{
  TempFolder elsewhere;
  const struct {
    const char* name;
    std::string given;
    fs::path expected;
  } cases[] = {{"bare name", "moved.ini", UserFolder() / "moved.ini"},
               {"path", (elsewhere.Path() / "kept.ini").string(), elsewhere.Path() / "kept.ini"}};
  for (const auto& c : cases) {
    SetProfileFileName(c.given);
    EXPECT_EQ(profile::ApplicationProfile(), c.expected) << c.name;
    // The entry is written through the application profile and read straight from the expected
    // file, which shows that the path is really used and not only reported.
    ASSERT_TRUE(IniWriteString("User", "Language", "DE")) << c.name;
    EXPECT_EQ(profile::ReadString(c.expected, "User", "Language"), "DE") << c.name;
    EXPECT_EQ(IniReadString("User", "Language", ""), "DE") << c.name;
  }
}

TEST_F(ConfigFileViewersTest, TheProfileOpensByItsAbsolutePath)
{
  OpenProfileInNotepad();
  EXPECT_EQ(m_opened, std::vector<std::string>{m_profile.File().string()});
}

TEST_F(ConfigFileViewersTest, DeletingTheProfileNeedsMessageDisplayAndAYes)
{
  // With message display off the deletion is refused without a question, although the recorder
  // would have answered Yes.
  const struct {
    const char* name;
    int messageDisplay;
    int answer;
    bool asked;
    bool deleted;
  } cases[] = {{"message display off", 0, IDYES, false, false},
               {"answered No", 1, IDNO, true, false},
               {"answered Yes", 1, IDYES, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new profile for each case, since the last case deletes its file.
    TempProfile profile("[User]\r\nLanguage=EN\r\n");
    m_messageDisplay = c.messageDisplay;
    MessageBoxRecorder boxes(c.answer);
    EXPECT_EQ(DeleteProfileFile(), c.deleted);
    if (c.asked) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].first, "Delete configuration file?");
      EXPECT_EQ(boxes.shown[0].second, MB_YESNO | MB_ICONQUESTION);
    } else {
      EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_EQ(fs::exists(profile.File()), !c.deleted);
    // After a deletion the application profile becomes _hembrix.tmp in the user folder; a refused
    // deletion leaves it where it was.
    EXPECT_EQ(profile::ApplicationProfile(), c.deleted ? UserFolder() / "_hembrix.tmp" : profile.File());
  }
}

TEST_F(ConfigFileViewersTest, AProfileThatCannotBeDeletedStaysTheProfile)
{
  TempFolder folder;
  const fs::path file = folder.Path() / "app.ini";
  WriteWholeFile(file, "[User]\r\nLanguage=EN\r\n");
  // Permission bits do not hold back a privileged user, so the deletion is tried without
  // privileges.
  RunUnprivileged({folder.Path()}, [&] {
    SetProfileFileName(file.string());
    // Deleting a file takes write permission on its folder, not on the file. Read and execute
    // remain, so the file can still be found.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    MessageBoxRecorder boxes(IDYES);
    EXPECT_FALSE(DeleteProfileFile());
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(profile::ApplicationProfile(), file);
    // Gives write access back; without it the folder could not be emptied afterwards.
    fs::permissions(folder.Path(), fs::perms::owner_all);
  });
}

TEST_F(ConfigFileViewersTest, ConfigurationFilesOpenAtOnceOrOnAYes)
{
  // The places where the fixture's two entries must lead: "&SysFldr/" to the system folder below
  // the program folder, and the relative "-propbar.xml", its hyphen kept, to the current folder
  // and not to the user folder.
  const fs::path symbols = fs::path(m_globals->GetPgmFldr()) / "system" / "symb.xml";
  const fs::path propBar = fs::current_path() / "-propbar.xml";
  fs::create_directories(symbols.parent_path());
  WriteWholeFile(symbols, "<symbols/>");
  WriteWholeFile(propBar, "<propbar/>");
  const struct {
    const char* name;
    std::function<void(int)> open;
    std::string question;
    fs::path file;
  } files[] = {{"symbol directory", OpenSymbolDirectoryFile, "Open symbol directory file?", symbols},
               {"shape properties", OpenShapePropertiesFile, "Open shape properties file?", propBar}};
  // With ask 0 the file opens whatever the display setting, and the prepared No is never asked
  // for. With ask 1 it takes both message display and a Yes; with the display off there is no
  // question and nothing opens.
  const struct {
    const char* name;
    int ask;
    int messageDisplay;
    int answer;
    bool asked;
    bool opens;
  } cases[] = {{"ask 0, message display off", 0, 0, IDNO, false, true},
               {"ask 1, message display off", 1, 0, IDYES, false, false},
               {"ask 1, answered No", 1, 1, IDNO, true, false},
               {"ask 1, answered Yes", 1, 1, IDYES, true, true}};
  for (const auto& f : files)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(f.name) + ", " + c.name);
      // The record outlives a single run, so an opening from the previous case would otherwise be
      // counted again.
      m_opened.clear();
      m_messageDisplay = c.messageDisplay;
      MessageBoxRecorder boxes(c.answer);
      f.open(c.ask);
      using Boxes = decltype(boxes.shown);
      const Boxes expected = c.asked ? Boxes{{f.question, MB_YESNO | MB_ICONQUESTION}} : Boxes{};
      EXPECT_EQ(boxes.shown, expected);
      EXPECT_EQ(m_opened, c.opens ? std::vector<std::string>{f.file.string()} : std::vector<std::string>{});
    }
  // This file was made in the current folder, outside the temporary ones, so the test removes it
  // itself.
  fs::remove(propBar);
}

TEST_F(ConfigFileViewersTest, APathThatNamesNoFileOpensNothing)
{
  TempFolder folder;
  // The folder exists on disk, so this case shows that existing is not enough: the path must name
  // a file.
  const struct {
    const char* name;
    std::string path;
  } cases[] = {{"a folder", folder.Path().string()}, {"a missing file", (folder.Path() / "none.xml").string()}};
  for (const auto& c : cases) {
    // Takes the place of the fixture's profile for this case, with both entries leading to the
    // same unusable path.
    TempProfile profile("[ToolXml]\r\nPropBar=" + c.path + "\r\nSymbols=" + c.path + "\r\n");
    LogCapture log;
    m_opened.clear();
    OpenShapePropertiesFile(0);
    OpenSymbolDirectoryFile(0);
    EXPECT_TRUE(m_opened.empty()) << c.name;
    // One warning for each of the two calls.
    EXPECT_EQ(LogMessages(log.Text(), "WRN ").size(), 2u) << c.name;
  }
}

}  // namespace
