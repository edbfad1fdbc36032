/*
 * Checks how a path or address is handed to the user's program, either through an installed opener
 * or through xdg-open found along PATH. The opener answers yes or no, while the result variant
 * gives an error number, a refusal code or 0. Openers and PATH are shared by the whole process, so
 * a test that replaces one restores it before its captured locals go away.
 */
#include "shell/OpenWithUserProgram.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(OpenWithUserProgramTest, AnInstalledOpenerReceivesThePathAndHandsBackTheDesktops)
{
  std::vector<std::string> opened;
  const UserProgramOpener desktop = SetUserProgramOpener([&opened](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  EXPECT_TRUE(OpenWithUserProgram("/a b/report.rtf"));
  EXPECT_EQ(opened, std::vector<std::string>{"/a b/report.rtf"});
  // Putting the desktop's opener back returns the recorder. Calling it once more adds a second
  // entry to `opened`, which proves it is the same function that was installed.
  const UserProgramOpener recorder = SetUserProgramOpener(desktop);
  ASSERT_TRUE(recorder);
  EXPECT_TRUE(recorder("again"));
  EXPECT_EQ(opened.size(), 2u);
}

TEST(OpenWithUserProgramTest, TheDesktopsOpenerStartsXdgOpenWithThePathAsItsOnlyArgument)
{
  TempFolder folder("quenda-open");
  const fs::path program = folder.Path() / "xdg-open";
  const fs::path record = folder.Path() / "arguments";
  // The record holds the argument count first, so a path split at its spaces would show as a
  // number other than 1. Writing a part file and renaming it keeps the loop below from reading
  // half a record.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".part'\nmv '"
                         << record.string() << ".part' '" << record.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  ScopedEnv path("PATH", folder.Path().string() + ":/usr/bin:/bin");
  const std::string odd = (folder.Path() / "my report; $(echo no).rtf").string();
  ASSERT_TRUE(OpenWithUserProgram(odd));
  for (int i = 0; i < 500 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  const std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(arguments, "1|" + odd + "|");
}

TEST(OpenWithUserProgramTest, NoProgramIsAFailure)
{
  TempFolder folder("quenda-open");
  // PATH names nothing but an empty folder, so an xdg-open installed on the machine cannot be
  // found.
  ScopedEnv path("PATH", folder.Path().string());
  EXPECT_FALSE(OpenWithUserProgram("/nowhere.rtf"));
}

TEST(OpenWithUserProgramTest, TheResultTellsWhyNothingStarted)
{
  {
    TempFolder folder("quenda-open");
    ScopedEnv path("PATH", folder.Path().string());
    EXPECT_EQ(OpenWithUserProgramResult("https://example.org/"), ENOENT) << "no xdg-open along the path";
  }
  bool accept = false;
  // The opener reads `accept` by reference, so changing the variable turns a refusal into a
  // success without installing another opener.
  const UserProgramOpener desktop = SetUserProgramOpener([&accept](const std::string&) { return accept; });
  EXPECT_EQ(OpenWithUserProgramResult("https://example.org/"), kUserProgramRefused);
  accept = true;
  EXPECT_EQ(OpenWithUserProgramResult("https://example.org/"), 0);
  SetUserProgramOpener(desktop);
}

}  // namespace
