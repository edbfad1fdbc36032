#include "tests/support/RunProgram.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

ProgramRun RunProgram(const std::vector<std::string>& arguments, std::chrono::seconds deadline,
                      const std::filesystem::path& folder)
{
  ProgramRun run;
  int pipeEnds[2];
  if (arguments.empty() || ::pipe2(pipeEnds, O_CLOEXEC) != 0)
    return run;
  std::vector<char*> argv;
  for (const auto& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    // A group of its own, so that the deadline ends whatever the program starts in turn.
    ::setpgid(0, 0);
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0)
      ::_exit(127);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  if (child < 0) {
    ::close(pipeEnds[0]);
    return run;
  }

  // Read until the program ends (a helper it left behind may hold its output open) or the deadline
  // passes.
  const auto end = std::chrono::steady_clock::now() + deadline;
  char buffer[65536];
  int status = 0;
  bool ended = false;
  bool open = true;
  while (!ended) {
    if (std::chrono::steady_clock::now() >= end) {
      run.timedOut = true;
      ::kill(-child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    pollfd ready{pipeEnds[0], POLLIN, 0};
    if (!open)
      ::usleep(50000);
    else if (::poll(&ready, 1, 200) > 0) {
      const auto read = ::read(pipeEnds[0], buffer, sizeof buffer);
      if (read > 0) {
        run.output.append(buffer, static_cast<std::size_t>(read));
        continue;
      }
      open = false;
    }
    ended = ::waitpid(child, &status, WNOHANG) == child;
  }
  // What the program wrote before it ended.
  ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  for (ssize_t read; (read = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(read));
  ::close(pipeEnds[0]);
  run.status = !run.timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
