#include "HostRun.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

std::filesystem::path HostPath()
{
  const char* build = std::getenv("QUENDA_BUILD_DIR");
  return std::filesystem::path(build ? build : "build") / "tools" / "host" / "quenda-host";
}

HostRun RunHost(const std::vector<std::string>& args, const std::string& input, const std::vector<std::string>& prefix)
{
  int out[2], in[2];
  if (::pipe(out) != 0 || ::pipe(in) != 0)
    return {};
  const std::string host = HostPath().string();
  std::vector<char*> argv;
  for (const std::string& arg : prefix)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(const_cast<char*>(host.c_str()));
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::dup2(in[0], 0);
    ::close(out[0]);
    ::close(in[1]);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(in[0]);
  HostRun run;
  if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) {
    ADD_FAILURE() << "cannot feed the host's standard input";
  }
  ::close(in[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
