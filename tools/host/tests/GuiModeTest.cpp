// quenda-host --gui: the command runs inside a window event loop that ends by itself when no window is
// left open.

#include "HostRun.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Steps each of which fails and lets the script go on to its end.
struct FailingSteps {
  // Label for SCOPED_TRACE, so a failed check names its row.
  const char* name;
  std::vector<std::string> args;
  // Each step needs its closing newline, the last one too: ExpectEachStepFails appends "echo done"
  // straight behind it, and without the break both would be read as one line.
  const char* script;
  // The error lines in script order, without the closing "done", which the check appends itself.
  const char* output;
};

void ExpectEachStepFails(const std::vector<FailingSteps>& cases)
{
  for (const FailingSteps& c : cases) {
    SCOPED_TRACE(c.name);
    // The added echo shows that the script got past its failed steps. An event loop that does not
    // end is stopped by timeout after 60 seconds, which shows up as a wrong status instead of a
    // hanging test.
    const HostRun run = RunHost(c.args, std::string(c.script) + "echo done\n", {"timeout", "60"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, std::string(c.output) + "done\n");
  }
}

// Lines that are no step stop the script at once.
void ExpectUnreadable(const std::vector<const char*>& lines)
{
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    // The line under test comes first in the script, hence the "-:1" in the message, with "-" for
    // a script read from standard input. Status 2 sets an unreadable line apart from a step that
    // was read and failed, which gives 1.
    const HostRun run = RunHost({"--gui", "run", "-"}, std::string(line) + "\necho never\n", {"timeout", "60"});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_EQ(run.output, std::string("-:1: cannot read '") + line + "'\n");
  }
}

TEST(HostGuiMode, RunsTheCommandInTheEventLoopAndEndsWithNoWindowOpen)
{
  const struct {
    std::vector<std::string> args;
    int status;
    const char* output;
  } cases[] = {
      {{"--gui", "--version"}, 0, "quenda-host "},
      {{"--gui", "frobnicate"}, 2, "usage: quenda-host"},
      {{"--gui"}, 2, "usage: quenda-host"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const HostRun run = RunHost(c.args, {}, {"timeout", "60"});
    EXPECT_EQ(run.status, c.status) << run.output;
    // rfind from position 0 can match only at the very start, so this tests for a prefix: the
    // version number and the rest of the usage text are left open.
    EXPECT_EQ(run.output.rfind(c.output, 0), 0u) << run.output;
  }
}

TEST(HostGuiMode, WindowCommandsNeedTheEventLoopAndAShownWindow)
{
  const struct {
    const char* name;
    std::vector<std::string> args;
    // The line that picture, click and dismiss each print; the check below expects it three times.
    const char* output;
  } cases[] = {
      {"without the event loop",
       {"run", "-"},
       "error 0x8000FFFF E_UNEXPECTED: no window toolkit runs (quenda-host --gui)\n"},
      {"with no window shown", {"--gui", "run", "-"}, "error 0x80004005 E_FAIL: no window is shown\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HostRun run = RunHost(c.args, "picture never.png\nclick 5 5\ndismiss\necho done\n", {"timeout", "60"});
    EXPECT_EQ(run.status, 1) << run.output;
    // Each command fails, and the script goes on.
    EXPECT_EQ(run.output, std::string(c.output) + c.output + c.output + "done\n");
  }
}

TEST(HostGuiMode, AClickTakesTwoPixelNumbers)
{
  // Too few numbers, too many, a sign, a letter and six digits are all refused while reading the
  // line, before a window is looked for.
  ExpectUnreadable({"click 5", "click 5 5 5", "click -1 5", "click 5 x", "click 123456 5"});
}

TEST(HostGuiMode, KeysNeedTheEventLoopAWindowWithTheFocusAndAKeyOfThatName)
{
  // In the last group no window is open either, yet the errors are about the keys: names and
  // characters are checked before the keyboard focus. The bytes c3 a9 are one accented letter in
  // UTF-8, outside ASCII.
  ExpectEachStepFails({
      {"without the event loop",
       {"run", "-"},
       "type word\nkey F7\n",
       "error 0x8000FFFF E_UNEXPECTED: no window toolkit runs (quenda-host --gui)\n"
       "error 0x8000FFFF E_UNEXPECTED: no window toolkit runs (quenda-host --gui)\n"},
      {"with no window to take them",
       {"--gui", "run", "-"},
       "type word\nkey ctrl+a\n",
       "error 0x80004005 E_FAIL: no window of the host has the keyboard focus\n"
       "error 0x80004005 E_FAIL: no window of the host has the keyboard focus\n"},
      {"keys without a name",
       {"--gui", "run", "-"},
       "key F13\nkey Ctrl+\nkey Hyper+A\ntype caf\xc3\xa9\n",
       "error 0x80070057 E_INVALIDARG: no key is named F13\n"
       "error 0x80070057 E_INVALIDARG: no key is named Ctrl+\n"
       "error 0x80070057 E_INVALIDARG: no key is named Hyper+A\n"
       "error 0x80070057 E_INVALIDARG: the keyboard types printable ASCII characters only\n"},
  });
  ExpectUnreadable({"type", "key", "key F7 F8"});
}

TEST(HostGuiMode, ALookNeedsTheEventLoopAndGoesWithTheNextWindowStep)
{
  // With the event loop, look prints nothing itself, so three steps give two error lines; without
  // the loop, look is the step that fails.
  ExpectEachStepFails({
      {"without the event loop",
       {"run", "-"},
       "look\n",
       "error 0x8000FFFF E_UNEXPECTED: no window toolkit runs (quenda-host --gui)\n"},
      // The step that failed took the look with it: the next one has none to report.
      {"with a step that finds no window",
       {"--gui", "run", "-"},
       "look\nclick 5 5\nkey F7\n",
       "error 0x80004005 E_FAIL: no window is shown\n"
       "error 0x80004005 E_FAIL: no window of the host has the keyboard focus\n"},
  });
  ExpectUnreadable({"look now", "look 5"});
}

TEST(HostGuiMode, WithoutADisplayItSaysSo)
{
  // The variables are removed by env in the child alone, so the other tests keep their display.
  // Even --version needs the toolkit once --gui is given.
  const HostRun run =
      RunHost({"--gui", "--version"}, {}, {"timeout", "60", "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("the window toolkit cannot start"), std::string::npos) << run.output;
}

}  // namespace
