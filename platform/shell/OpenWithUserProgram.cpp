#include "shell/OpenWithUserProgram.h"

#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char** environ;

namespace {

bool OpenWithDesktop(const std::string& path)
{
  std::string program = "xdg-open";
  std::string argument = path;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
    return false;
  // Reaps the launcher in the background so that no zombie is left.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

std::mutex g_openerMutex;
UserProgramOpener g_opener;

}  // namespace

UserProgramOpener SetUserProgramOpener(UserProgramOpener opener)
{
  std::lock_guard lock(g_openerMutex);
  UserProgramOpener previous = std::exchange(g_opener, std::move(opener));
  return previous ? previous : UserProgramOpener(OpenWithDesktop);
}

bool OpenWithUserProgram(const std::string& path)
{
  UserProgramOpener opener;
  {
    std::lock_guard lock(g_openerMutex);
    opener = g_opener;
  }
  return opener ? opener(path) : OpenWithDesktop(path);
}
