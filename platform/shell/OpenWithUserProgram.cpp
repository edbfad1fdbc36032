/*
 * Hands a path to the installed opener or, without one, starts xdg-open. The installed opener is
 * shared state under a mutex, held just long enough to swap or copy it, so the opener itself runs
 * unlocked.
 */
#include "shell/OpenWithUserProgram.h"

#include "shell/StartProgram.h"

#include <mutex>
#include <utility>

namespace {

int StartDesktopOpener(const std::string& path)
{
  return shell::SpawnDetached("xdg-open", {path}, true);
}

bool OpenWithDesktop(const std::string& path)
{
  return StartDesktopOpener(path) == 0;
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
  return OpenWithUserProgramResult(path) == 0;
}

int OpenWithUserProgramResult(const std::string& path)
{
  UserProgramOpener opener;
  {
    std::lock_guard lock(g_openerMutex);
    opener = g_opener;
  }
  // The desktop's opener handed back by SetUserProgramOpener counts as none installed.
  using DesktopOpener = bool (*)(const std::string&);
  // target() gives a pointer when the function holds exactly this pointer type. Recognising
  // OpenWithDesktop this way keeps the error number, which its bool result would reduce to
  // kUserProgramRefused.
  const DesktopOpener* desktop = opener ? opener.target<DesktopOpener>() : nullptr;
  if (!opener || (desktop && *desktop == &OpenWithDesktop))
    return StartDesktopOpener(path);
  return opener(path) ? 0 : kUserProgramRefused;
}
