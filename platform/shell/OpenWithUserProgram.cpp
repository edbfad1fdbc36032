#include "shell/OpenWithUserProgram.h"

#include "shell/StartProgram.h"

#include <mutex>
#include <utility>

namespace {

bool OpenWithDesktop(const std::string& path)
{
  return shell::SpawnDetached("xdg-open", {path}, true) == 0;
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
