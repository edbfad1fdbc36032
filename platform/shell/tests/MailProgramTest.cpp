/*
 * Checks the replaceable mail program behind the compose call, and the desktop's own one that
 * looks for xdg-email along PATH. One test swaps in a recorder and puts the desktop's back; the
 * others leave the desktop's in place and steer it through PATH with scripts in temporary folders.
 * The installed program and PATH belong to the whole process, so a test has to restore what it
 * changes.
 */
#include "shell/MailProgram.h"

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

// A stand-in "xdg-email" in `folder` that writes its argument count and arguments to `record`.
void WriteRecordingMailCommand(const fs::path& folder, const fs::path& record, fs::perms permissions)
{
  const fs::path program = folder / "xdg-email";
  // printf repeats its format for each value, so two arguments a and b are recorded as "2|a|b|".
  // The mv makes the record appear under its final name only once it is complete, which lets a
  // reader wait for mere existence.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".part'\nmv '"
                         << record.string() << ".part' '" << record.string() << "'\n";
  fs::permissions(program, permissions);
}

TEST(MailProgramTest, AnInstalledMailProgramIsAskedAndHandsBackTheDesktops)
{
  std::vector<std::string> attached;
  shell::MailProgram recorder;
  recorder.available = [] { return false; };
  recorder.composeWithAttachment = [&attached](const std::string& path) {
    attached.push_back(path);
    return 0;
  };
  const shell::MailProgram desktop = shell::SetMailProgram(recorder);
  EXPECT_FALSE(shell::MailProgramAvailable());
  EXPECT_EQ(shell::ComposeMailWithAttachment("/tmp/a b.zqt"), 0);
  EXPECT_EQ(attached, std::vector<std::string>{"/tmp/a b.zqt"});
  // The recorder refers to the local `attached`, so it must be taken out before this test returns.
  const shell::MailProgram previous = shell::SetMailProgram(desktop);
  ASSERT_TRUE(previous.available);
  EXPECT_FALSE(previous.available()) << "the recorder came back";
  ASSERT_TRUE(desktop.available && desktop.composeWithAttachment);
}

TEST(MailProgramTest, TheDesktopsMailProgramStartsXdgEmailWithTheAttachmentAsOneArgument)
{
  TempFolder folder("quenda-mail");
  const fs::path record = folder.Path() / "arguments";
  WriteRecordingMailCommand(folder.Path(), record, fs::perms::owner_all);
  // The scratch folder comes first so that its script is found before an installed xdg-email; the
  // system folders stay because the script needs mv.
  ScopedEnv path("PATH", folder.Path().string() + ":/usr/bin:/bin");
  ASSERT_TRUE(shell::MailProgramAvailable());
  // A shell would split this path at the spaces and the semicolon and run the substitution; "--to"
  // could pass for an option.
  const std::string odd = (folder.Path() / "case; $(echo no) --to x.zqt").string();
  ASSERT_EQ(shell::ComposeMailWithAttachment(odd), 0);
  // A result of 0 does not mean the script has finished, so the record gets up to 500 waits of 10
  // ms, about five seconds.
  for (int i = 0; i < 500 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  const std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(arguments, "2|--attach|" + odd + "|");
}

TEST(MailProgramTest, WithoutARunnableXdgEmailAlongThePathThereIsNoMailProgram)
{
  TempFolder folder("quenda-mail");
  TempFolder current("quenda-mail-cwd");
  // Not executable, and in the current folder an empty PATH entry would name: neither counts.
  WriteRecordingMailCommand(folder.Path(), folder.Path() / "arguments", fs::perms::owner_read | fs::perms::owner_write);
  WriteRecordingMailCommand(current.Path(), current.Path() / "arguments", fs::perms::owner_all);
  const fs::path before = fs::current_path();
  fs::current_path(current.Path());
  {
    // The trailing "::" adds empty entries, which by the usual PATH rules mean the current folder,
    // where a runnable script lies.
    ScopedEnv path("PATH", folder.Path().string() + "::");
    EXPECT_FALSE(shell::MailProgramAvailable());
    EXPECT_EQ(shell::ComposeMailWithAttachment("/tmp/x.zqt"), ENOENT) << "nothing found to start";
  }
  fs::current_path(before);
}

}  // namespace
