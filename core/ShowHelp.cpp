/*
 * Opens the help file through two replaceable functions, one naming the file and one opening it,
 * both guarded by the same mutex. The opener at start-up launches the desktop's viewer as a
 * separate process. The topic number reaches the log only.
 */
#include "core/ShowHelp.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>
#include <utility>

#include "core/Log.h"

extern char** environ;

namespace
{
bool OpenWithDesktopViewer(const std::string& path)
{
  std::string program = "xdg-open";
  // argv needs writable characters, so the path is copied into a local string.
  std::string argument = path;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // Zero means the launcher was started, not that a viewer showed the file.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
    return false;
  // Reap the viewer's launcher in the background so no zombie is left.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

std::mutex gMutex;
HelpFileSource gSource;
HelpOpener gOpener = OpenWithDesktopViewer;
}  // namespace

HelpFileSource SetHelpFileSource(HelpFileSource source)
{
  std::lock_guard lock(gMutex);
  return std::exchange(gSource, std::move(source));
}

HelpOpener SetHelpOpener(HelpOpener opener)
{
  std::lock_guard lock(gMutex);
  return std::exchange(gOpener, std::move(opener));
}

bool ShowHelp(int kind, unsigned id)
{
  // Only commands 1 (context) and 11 (contents) are served; others fail without a log entry.
  if (kind != 1 && kind != 11)
    return false;
  HelpFileSource source;
  HelpOpener opener;
  {
    std::lock_guard lock(gMutex);
    // Both are copied under one lock, so they form a matching pair, and then run unlocked.
    source = gSource;
    opener = gOpener;
  }
  const std::string file = source ? source() : std::string();
  if (file.empty() || !opener)
    return false;
  if (!opener(file))
  {
    QLOG(kLogWarning) << "Unable to open the help file " << file << " (topic " << id << ")";
    return false;
  }
  return true;
}
