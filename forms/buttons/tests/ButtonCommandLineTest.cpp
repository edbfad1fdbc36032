// The command line of a button: its split, its arguments, and how it is started without a shell.
#include "forms/buttons/ButtonCommandLine.h"

#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "shell/OpenWithUserProgram.h"
#include "shell/StartProgram.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace button_command_line_test {

TEST(ButtonCommandLine, SplitsTheProgramFromItsParameters)
{
  const struct {
    const char* name;
    const char* text;
    const char* program;
    const char* parameters;
  } cases[] = {
      {"quoted program keeps its quotes", "\"&PgmFldr\\my tool.exe\"   -a \"b c\"", "\"/opt/q/\\my tool.exe\"",
       "-a \"b c\""},
      {"unquoted program ends at the first blank", "viewer  &AppDataPath/x.txt", "viewer", "/work/x.txt"},
      {"program alone", "&PgmFldr/tool", "/opt/q//tool", ""},
      {"unclosed quote is all program", "\"a b c", "\"a b c", ""},
      {"macros in both parts", "&AppDataPath/run &PgmFldr", "/work/run", "/opt/q/"},
      {"empty", "", "", ""},
  };
  for (const auto& c : cases) {
    // The program folder is given with a slash at its end and is inserted as it stands, so
    // "&PgmFldr/tool" becomes "/opt/q//tool". The work folder has no slash, so "&AppDataPath/run"
    // becomes "/work/run".
    const button_command::CommandLine split = button_command::Split(c.text, "/opt/q/", "/work");
    // Quotes around the program stay in the result, also an opening quote that is never closed.
    // The blanks between the two parts belong to neither.
    EXPECT_EQ(split.program, c.program) << c.name;
    EXPECT_EQ(split.parameters, c.parameters) << c.name;
  }
  EXPECT_EQ(button_command::Split("&AppDataPath/run", "/opt/q/", "").program, "&AppDataPath/run")
      << "no work folder, no replacement";
}

TEST(ButtonCommandLine, ParametersBecomeArgumentsWithoutExpansion)
{
  // Quotes hold blanks together and are dropped. An empty pair still makes an argument, and a
  // quote within a word continues it: say"one two" is the single argument "sayone two". Characters
  // with a meaning in a shell are passed on as plain text.
  const struct {
    const char* parameters;
    std::vector<std::string> arguments;
  } cases[] = {
      {"-a \"b c\"  d", {"-a", "b c", "d"}},
      {"$HOME `id` ; rm *", {"$HOME", "`id`", ";", "rm", "*"}},
      {"\"\" x", {"", "x"}},
      {"", {}},
      {"say\"one two\"", {"sayone two"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(button_command::Arguments(c.parameters), c.arguments) << c.parameters;
}

TEST(ButtonCommandLine, InsideTheProgramFolder)
{
  TempFolder folder;
  // Just the folder is made, not the tool in it, so the check has to work for a path that does not
  // exist.
  std::filesystem::create_directories(folder / "bin");
  EXPECT_TRUE(button_command::LiesInside((folder / "bin/tool").string(), folder.Path().string()));
  EXPECT_TRUE(button_command::LiesInside((folder / "tool").string(), folder.Path().string() + "/"));
  // The ".." is resolved before comparing, as this text does begin with the folder's path.
  EXPECT_FALSE(button_command::LiesInside((folder / "../tool").string(), folder.Path().string()));
  // A neighbour whose name merely begins with the folder's name is outside: for "/tmp/a", the path
  // "/tmp/a2/tool" does not count.
  EXPECT_FALSE(button_command::LiesInside(folder.Path().string() + "2/tool", folder.Path().string()));
  EXPECT_FALSE(button_command::LiesInside(folder.Path().string(), folder.Path().string()));
}

// The fixture replaces the starter and the opener with recorders, so no program really runs. Run
// splits a command and carries it out with the same program folder, and the tests compare the
// result with what was recorded.
class RunningACommand : public ::testing::Test {
protected:
  RunningACommand()
  {
    std::filesystem::create_directories(program / "bin");
    // Both tools begin with a "#!" line while the notes are plain text, which gives one file to
    // start in each folder and one to open.
    WriteWholeFile(program / "bin/tool", "#!/bin/sh\necho\n");
    WriteWholeFile(elsewhere / "tool", "#!/bin/sh\necho\n");
    WriteWholeFile(elsewhere / "notes.txt", "plain text");
    // The setter returns the starter it replaces. The new one refers to this object, so the
    // destructor has to put the old one back.
    m_starter = shell::SetProgramStarter([this](const std::string& path, const std::vector<std::string>& arguments) {
      started.push_back(path);
      startedWith = arguments;
      return 0;
    });
    m_opener = SetUserProgramOpener([this](const std::string& path) {
      opened.push_back(path);
      return true;
    });
    m_display = SetMessageDisplayQuery([this] { return display; });
    strings.Set(8505, "Running %1 starts a program from outside the program folder.\nRun it anyway?");
  }
  ~RunningACommand() override
  {
    shell::SetProgramStarter(m_starter);
    SetUserProgramOpener(m_opener);
    SetMessageDisplayQuery(m_display);
  }
  button_command::RunResult Run(const std::string& text)
  {
    // The work folder is empty here, so "&AppDataPath" would stay unreplaced in these commands.
    return button_command::Run(button_command::Split(text, program.Path().string(), ""), program.Path().string());
  }

  FakeStringTable strings;
  TempFolder program;
  TempFolder elsewhere;
  CAppCommon app{ModuleHooks()};
  int display = 1;
  std::vector<std::string> started;
  // This holds the arguments of the latest start, whereas "started" grows with every start.
  std::vector<std::string> startedWith;
  std::vector<std::string> opened;

private:
  shell::ProgramStarter m_starter;
  UserProgramOpener m_opener;
  IntSettingQuery m_display;
};

TEST_F(RunningACommand, AProgramOfTheProgramFolderStartsWithItsArguments)
{
  // The recorder would answer No, so a question asked by mistake would change the result to
  // declined.
  MessageBoxRecorder boxes(IDNO);
  EXPECT_EQ(Run("\"&PgmFldr\\bin\\tool\" -x \"two words\""), button_command::RunResult::kStarted);
  ASSERT_EQ(started.size(), 1u);
  // Compared as paths, a doubled separator makes no difference. The backslashes of the command
  // have become separators.
  EXPECT_EQ(std::filesystem::path(started[0]), program / "bin/tool");
  EXPECT_EQ(startedWith, (std::vector<std::string>{"-x", "two words"}));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RunningACommand, AProgramElsewhereStartsOnlyWhenTheUserAgrees)
{
  const std::string command = (elsewhere / "tool").string() + " ; reboot";
  {
    MessageBoxRecorder boxes(IDNO);
    EXPECT_EQ(Run(command), button_command::RunResult::kDeclined);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].first.find(command), std::string::npos) << "the question shows the whole command";
  }
  {
    MessageBoxRecorder boxes(IDYES);
    EXPECT_EQ(Run(command), button_command::RunResult::kStarted);
    // The ";" arrives as an ordinary argument, so "reboot" is a word passed to the tool and not a
    // second command.
    EXPECT_EQ(startedWith, (std::vector<std::string>{";", "reboot"}));
  }
  display = 0;
  // The start agreed to above is removed from the list, so that the check below covers the last
  // run alone.
  started.clear();
  MessageBoxRecorder boxes(IDYES);
  EXPECT_EQ(Run(command), button_command::RunResult::kDeclined) << "without message display the answer is No";
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RunningACommand, AnyOtherFileOpensWithTheUsersProgram)
{
  // The word after the file name is dropped, as the opener takes nothing but a path.
  EXPECT_EQ(Run((elsewhere / "notes.txt").string() + " ignored"), button_command::RunResult::kOpened);
  EXPECT_EQ(opened, (std::vector<std::string>{(elsewhere / "notes.txt").string()}));
  EXPECT_TRUE(started.empty());
}

}  // namespace button_command_line_test
