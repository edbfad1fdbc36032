/*
 * Runs the built quenda-host as a child process and hands back its exit status with all it
 * printed. RunHost joins prefix, host path and arguments into one command, forks, and puts two
 * pipes on the child's standard streams before the exec. The parent writes the input, closes that
 * end so that the host sees its end, reads until the output closes and then waits for the child.
 * The captured text is last searched for toolkit warnings, which fail the test but leave the
 * result as it is.
 */
#include "HostRun.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

std::filesystem::path HostPath()
{
  const char* build = std::getenv("QUENDA_BUILD_DIR");
  return std::filesystem::path(build ? build : "build") / "tools" / "host" / "quenda-host";
}

namespace {

// The lines of the output that a toolkit library logged as a warning or a critical fault.
std::vector<std::string> ToolkitWarnings(const std::string& output)
{
  // The toolkit's libraries log through one format: "(program:pid): Domain-WARNING **: ...", or
  // "** (program:pid): WARNING **: ..." without a domain.
  static const std::regex warning(R"((^|[-\s])(WARNING|CRITICAL) \*\*)");
  std::vector<std::string> found;
  for (std::size_t start = 0; start < output.size();) {
    // A last line without a newline makes find return npos, which min cuts to the output's size,
    // and that ends the loop.
    const std::size_t end = std::min(output.find('\n', start), output.size());
    const std::string line = output.substr(start, end - start);
    if (std::regex_search(line, warning))
      found.push_back(line);
    start = end + 1;
  }
  return found;
}

}  // namespace

HostRun RunHost(const std::vector<std::string>& args, const std::string& input, const std::vector<std::string>& prefix)
{
  int out[2], in[2];
  if (::pipe(out) != 0 || ::pipe(in) != 0)
    return {};
  // Kept in a variable because argv points into it until the exec.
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
  // A child ended by a signal gives -1; one whose exec failed gives the 127 from _exit.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (const std::string& warning : ToolkitWarnings(run.output))
    ADD_FAILURE() << "the host printed a toolkit warning: " << warning;
  return run;
}
