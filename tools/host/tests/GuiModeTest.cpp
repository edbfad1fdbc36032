// quenda-host --gui: the command runs inside a window event loop that ends by itself when no window is
// left open.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

struct HostRun {
  int status = -1;
  std::string output;
};

// Runs the built host through the shell with `prefix` (an environment change) and `args`, all fixed
// texts of this test.
HostRun RunHost(const std::string& prefix, const std::string& args)
{
  const std::string host = std::string(std::getenv("QUENDA_BUILD_DIR")) + "/tools/host/quenda-host";
  const std::string command = prefix + " '" + host + "' " + args + " 2>&1";
  HostRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe)
    return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(HostGuiMode, RunsTheCommandInTheEventLoopAndEndsWithNoWindowOpen)
{
  const struct {
    const char* args;
    int status;
    const char* output;
  } cases[] = {
    {"--gui --version", 0, "quenda-host "},
    {"--gui frobnicate", 2, "usage: quenda-host"},
    {"--gui", 2, "usage: quenda-host"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const HostRun run = RunHost("timeout 60", c.args);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_EQ(run.output.rfind(c.output, 0), 0u) << run.output;
  }
}

TEST(HostGuiMode, WithoutADisplayItSaysSo)
{
  const HostRun run = RunHost("timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY", "--gui --version");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("the window toolkit cannot start"), std::string::npos) << run.output;
}

}  // namespace
