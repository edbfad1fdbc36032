/*
 * Checks that AppendDebugLine stores each text under a running number in the file that the
 * profile's Logfile entry names. That file is itself in profile form, so the tests read it back
 * with the profile functions: the lines lie in section Log, and NextLine in section Debug holds
 * the number for the next one.
 */
#include "core/settings/DebugLineFile.h"

#include "core/testing/TempGlobals.h"
#include "profile/ProfileFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(DebugLineFileTest, LinesAreNumberedInTheFileTheProfileNames)
{
  TempGlobals globals;
  TempProfile profile("[Debug]\r\nLogfile=dbg.ini\r\n");
  AppendDebugLine("first");
  AppendDebugLine("second");

  // A bare Logfile name leads into the per-user folder.
  const fs::path file = fs::path(globals->GetUserFldr()) / "dbg.ini";
  EXPECT_EQ(profile::ReadString(file, "Log", "1"), "first");
  EXPECT_EQ(profile::ReadString(file, "Log", "2"), "second");
  EXPECT_EQ(profile::ReadString(file, "Debug", "NextLine"), "3");
  EXPECT_EQ(profile::ReadString(profile.File(), "Debug", "NextLine"), std::nullopt) << "the profile keeps no counter";
}

TEST(DebugLineFileTest, TheNumberingGoesOnFromTheStoredNextLine)
{
  TempGlobals globals;
  TempFolder folder;
  const fs::path file = folder.Path() / "lines.ini";
  WriteWholeFile(file, "[Debug]\r\nNextLine=41\r\n");
  // A Logfile entry with a folder part is used as it stands.
  TempProfile profile("[Debug]\r\nLogfile=" + file.string() + "\r\n");
  AppendDebugLine("answer");
  EXPECT_EQ(profile::ReadString(file, "Log", "41"), "answer");
  EXPECT_EQ(profile::ReadString(file, "Debug", "NextLine"), "42");
}

TEST(DebugLineFileTest, NothingIsWrittenWithoutALogfileSetting)
{
  TempGlobals globals;
  TempProfile profile("[Debug]\r\n");
  AppendDebugLine("lost");
  const fs::path userFolder = globals->GetUserFldr();
  // Holds both when the user folder was never made and when it is there but empty.
  EXPECT_FALSE(fs::exists(userFolder) && !fs::is_empty(userFolder)) << "no file was made";
  // The profile has gained no Log section either.
  EXPECT_EQ(profile::ReadSections(profile.File()), std::vector<std::string>{"Debug"});
}

}  // namespace
