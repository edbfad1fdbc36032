/*
 * Tests how kGlobals provides the working app.ini and how it carries settings over from an older
 * profile. The fixture gives each test its own program, data and common folders and points the
 * globals at the first two. The older profile is found through the environment variable that names
 * the common folder. Results are checked in three places: the return value, the files on disk and
 * the captured log.
 */
#include "core/globals/kGlobals.h"

#include "profile/ProfileFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class kGlobalsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    fs::create_directories(m_root.Path() / "program");
    fs::create_directories(m_root.Path() / "data");
    fs::create_directories(m_root.Path() / "common");
    m_globals.SetPgmFldr(m_root / "program");
    m_globals.SetDataFldr(m_root / "data");
  }
  // LoadConfigFile leaves the application profile pointing into the temporary folder, so it is
  // reset before that folder goes away.
  void TearDown() override { profile::SetApplicationProfile({}); }

  // How many records of the severity tag have exactly the text as their message.
  int Logged(const std::string& tag, const std::string& text) const
  {
    const std::vector<std::string> messages = LogMessages(m_log.Text(), tag);
    return static_cast<int>(std::count(messages.begin(), messages.end(), text));
  }
  fs::path OlderProfile() const
  {
    // Where discovery puts the previous version's data folder.
    return m_root.Path() / "common" / "Hembrix" / "Moravel 5" / "ActiveX" / "ZQT5x.ini";
  }

  // The order of these members matters: m_common takes its value from m_root, and m_globals is
  // built last, when the variable and the log capture are in place.
  TempFolder m_root;
  ScopedEnv m_common{"QUENDA_COMMON_APPDATA", (m_root.Path() / "common").string()};
  LogCapture m_log;
  kGlobals m_globals;
};

TEST_F(kGlobalsTest, CopiesTheMasterOnlyWhenNoWorkingCopyExists)
{
  struct Case {
    const char* name;
    const char* master;   // null: no master
    const char* working;  // null: no working copy
    int result;
    const char* expected;  // working copy afterwards
  } cases[] = {
      {"first start", "[A]\r\nB=master\r\n", nullptr, 1, "[A]\r\nB=master\r\n"},
      {"kept", "[A]\r\nB=newer master\r\n", "[A]\r\nB=mine\r\n", 1, "[A]\r\nB=mine\r\n"},
      {"no master", nullptr, "[A]\r\nB=mine\r\n", 1, "[A]\r\nB=mine\r\n"},
  };
  for (const auto& c : cases) {
    // The cases share their folders, so what the previous one left has to go; removing a missing
    // file is no error.
    fs::remove(m_root.Path() / "program" / "app.ini");
    fs::remove(m_root.Path() / "data" / "app.ini");
    if (c.master)
      WriteWholeFile(m_root.Path() / "program" / "app.ini", c.master);
    if (c.working)
      WriteWholeFile(m_root.Path() / "data" / "app.ini", c.working);
    EXPECT_EQ(m_globals.LoadConfigFile(), c.result) << c.name;
    EXPECT_EQ(ReadWholeFile(m_root.Path() / "data" / "app.ini"), c.expected) << c.name;
    EXPECT_EQ(profile::ApplicationProfile(), m_root.Path() / "data" / "app.ini") << c.name;
  }
  // The log is not cleared between cases, so three records mean one for each.
  EXPECT_EQ(Logged("INF ", "Setting WinAppIni file to: " + (m_root / "data/app.ini").string()), 3);
}

TEST_F(kGlobalsTest, FailsWithoutMasterAndWorkingCopy)
{
  // A recognisable earlier value, to show that a failure leaves the profile file as it was.
  profile::SetApplicationProfile("/earlier/app.ini");
  EXPECT_EQ(m_globals.LoadConfigFile(), 0);
  EXPECT_EQ(profile::ApplicationProfile(), fs::path("/earlier/app.ini"));
  EXPECT_EQ(1, Logged("ERR ", "Error reading program configuration file"));
  EXPECT_FALSE(fs::exists(m_root.Path() / "data" / "app.ini"));
}

TEST_F(kGlobalsTest, CarriesListedKeysOver)
{
  fs::create_directories(OlderProfile().parent_path());
  // Grid is empty and must be skipped. The second, empty [printstd] must not hide the keys of the
  // first [PrintStd].
  WriteWholeFile(OlderProfile(),
                 "[Visual]\r\nMessageDisplay=0\r\nGrid=\r\n[PrintStd]\r\nInclLogo=1\r\nLogo=C:\\logo.bmp\r\n"
                 "Other=7\r\n[printstd]\r\n[Solo]\r\nSolo=yes\r\n[Commas]\r\nA,B=two\r\n");
  // The list mixes both kinds of line end and has none after its last line. "Solo" without a comma
  // serves as section and key alike, and "Commas,A,B" is split at the first comma, so its key is
  // "A,B".
  WriteWholeFile(m_root.Path() / "program" / "options.dat",
                 "Visual,MessageDisplay\r\nVisual,Grid\nVisual,Missing\nPrintStd,InclLogo\nPrintStd,Logo\n"
                 "PRINTSTD,Other\nSolo\nCommas,A,B");
  const std::string target = m_root / "data/app.ini";
  WriteWholeFile(target, "[Visual]\r\nMessageDisplay=1\r\n");
  EXPECT_EQ(m_globals.PreserveSettings(target), 1);
  // MessageDisplay is overwritten with the older 0. InclLogo and Logo arrive in [Logo] as
  // UseCustomLogo and LogoPath, while Other stays in its section, created with the spelling used
  // in the list.
  EXPECT_EQ(ReadWholeFile(target),
            "[Visual]\r\nMessageDisplay=0\r\n\r\n[Logo]\r\nUseCustomLogo=1\r\nLogoPath=C:\\logo.bmp\r\n\r\n"
            "[PRINTSTD]\r\nOther=7\r\n\r\n[Solo]\r\nSolo=yes\r\n\r\n[Commas]\r\nA,B=two\r\n");
  EXPECT_EQ(1, Logged("INF ", "BEGIN - PreserveSettings"));
  EXPECT_EQ(1, Logged("INF ", "END - PreserveSettings"));
}

TEST_F(kGlobalsTest, CarryOverWithoutListOrOlderProfileDoesNothing)
{
  const std::string target = m_root / "data/app.ini";
  // Tried with neither file, then with the older profile alone, then with the list alone; each
  // time the result is 1 and no target appears.
  EXPECT_EQ(m_globals.PreserveSettings(target), 1);
  fs::create_directories(OlderProfile().parent_path());
  WriteWholeFile(OlderProfile(), "[A]\r\nB=1\r\n");
  EXPECT_EQ(m_globals.PreserveSettings(target), 1);
  fs::remove(OlderProfile());
  WriteWholeFile(m_root.Path() / "program" / "options.dat", "A,B\n");
  EXPECT_EQ(m_globals.PreserveSettings(target), 1);
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(kGlobalsTest, CarryOverReportsUnreadableListAndFailedWrites)
{
  fs::create_directories(OlderProfile().parent_path());
  WriteWholeFile(OlderProfile(), "[A]\r\nB=1\r\nC=2\r\n");
  WriteWholeFile(m_root.Path() / "program" / "options.dat", "A,B\nA,C\n");
  // The target's folder does not exist, so both listed keys fail to be written. Each is logged,
  // yet the result stays 1 because the list itself was read.
  EXPECT_EQ(m_globals.PreserveSettings(m_root / "missing/app.ini"), 1);
  EXPECT_EQ(Logged("ERR ", "Error writing to file: app.ini"), 2);
  // A privileged user can read a file whatever its permissions, so the unreadable list needs a run
  // without those rights.
  RunUnprivileged({m_root.Path(), m_log.Folder()}, [&] {
    fs::permissions(m_root.Path() / "program" / "options.dat", fs::perms::none);
    EXPECT_EQ(m_globals.PreserveSettings(m_root / "data/app.ini"), 0);
    EXPECT_EQ(1, Logged("ERR ", "Error opening settings file: options.ini"));
  });
}

}  // namespace
