/*
 * Checks that a program starts directly from its path, with its arguments untouched, and that a
 * failed start comes back as an error number. A recording script writes down what it received, and
 * the test waits for that record because the start may return before the script has run. The last
 * test replaces the process-wide starter and then puts the system's back.
 */
#include "shell/StartProgram.h"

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

// A program that writes its argument count and each argument, each followed by a NUL, into `record`
// (through a part file, so a reader never sees half of it).
fs::path WriteRecordingProgram(const fs::path& folder, const fs::path& record)
{
  // The space in the name makes the program's own path a check against splitting too.
  const fs::path program = folder / "record args";
  // An argument can never contain a NUL, so NUL separators keep the boundaries clear even though
  // the test's arguments hold spaces, quotes and '|'.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" > '" << record.string() << ".part'\nmv '"
                         << record.string() << ".part' '" << record.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);
  return program;
}

// Waits about five seconds at most. If the record never appears the result is an empty string,
// which fails the caller's comparison.
std::string WaitForRecord(const fs::path& record)
{
  for (int i = 0; i < 500 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(StartProgramTest, EachArgumentReachesTheProgramAsGivenWithoutAShell)
{
  TempFolder folder("quenda-start");
  const fs::path record = folder.Path() / "arguments";
  const fs::path program = WriteRecordingProgram(folder.Path(), record);
  const std::string joined = "/out/My \"deck\".pptx|/data/tmp!000100!x.ini|/templates/a b; rm -rf $HOME 'q'";
  ASSERT_EQ(shell::StartProgram(program.string(), {joined, "$(echo second)"}), 0);
  // The explicit length 2 keeps the NUL after the count; without it the string would end at "2".
  EXPECT_EQ(WaitForRecord(record), std::string("2\0", 2) + joined + '\0' + "$(echo second)" + '\0');
}

TEST(StartProgramTest, AMissingProgramGivesTheErrorNumberOfTheStart)
{
  TempFolder folder("quenda-start");
  EXPECT_EQ(shell::StartProgram((folder.Path() / "Slatework").string(), {"x"}), ENOENT);
}

TEST(StartProgramTest, TheProgramIsNotSearchedAlongThePath)
{
  // A search along PATH would normally find sh and give 0. Without one, "sh" is just a file name
  // in the current folder.
  EXPECT_EQ(shell::StartProgram("sh", {"-c", "true"}), ENOENT);
}

TEST(StartProgramTest, AnInstalledStarterReceivesTheProgramAndArgumentsAndHandsBackTheSystems)
{
  std::vector<std::vector<std::string>> started;
  const shell::ProgramStarter system =
      shell::SetProgramStarter([&started](const std::string& program, const std::vector<std::string>& arguments) {
        started.push_back({program});
        started.back().insert(started.back().end(), arguments.begin(), arguments.end());
        // An arbitrary value that must come back from StartProgram unchanged.
        return 7;
      });
  EXPECT_EQ(shell::StartProgram("/p/Slatework", {"a|b"}), 7);
  const shell::ProgramStarter recorder = shell::SetProgramStarter(system);
  ASSERT_TRUE(recorder);
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"/p/Slatework", "a|b"}}));
  // ENOENT instead of 7 shows that the system's starter is in place again.
  EXPECT_EQ(shell::StartProgram("/nowhere/Slatework", {}), ENOENT);
}

}  // namespace
