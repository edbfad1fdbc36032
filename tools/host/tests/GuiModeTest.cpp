// quenda-host --gui: the command runs inside a window event loop that ends by itself when no window is
// left open.

#include "HostRun.h"

#include <gtest/gtest.h>
#include <string>

namespace {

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
    EXPECT_EQ(run.output.rfind(c.output, 0), 0u) << run.output;
  }
}

TEST(HostGuiMode, WithoutADisplayItSaysSo)
{
  const HostRun run =
      RunHost({"--gui", "--version"}, {}, {"timeout", "60", "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("the window toolkit cannot start"), std::string::npos) << run.output;
}

}  // namespace
