#include "core/language/ShowHelp.h"

#include "core/base/Log.h"
#include "core/seams/ServiceSlot.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char** environ;

namespace {
bool OpenWithDesktopViewer(const std::string& path)
{
  std::string program = "xdg-open";
  std::string argument = path;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
    return false;
  // Reap the viewer's launcher in the background so no zombie is left.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

ServiceSlot<HelpFileSource> gHelpFileSource;
// Empty means the desktop viewer.
ServiceSlot<HelpOpener> gOpener;
}  // namespace

HelpFileSource SetHelpFileSource(HelpFileSource source)
{
  return gHelpFileSource.Exchange(std::move(source));
}

HelpOpener SetHelpOpener(HelpOpener opener)
{
  HelpOpener previous = gOpener.Exchange(std::move(opener));
  return previous ? previous : HelpOpener(OpenWithDesktopViewer);
}

bool ShowHelp(int kind, unsigned id)
{
  const HelpFileSource source = gHelpFileSource.Get();
  return ShowHelpFile(source ? source() : std::string(), kind, id);
}

bool ShowHelpFile(const std::string& file, int kind, unsigned id)
{
  if (kind != 1 && kind != 11)
    return false;
  if (file.empty())
    return false;
  HelpOpener opener = gOpener.Get();
  if (!opener)
    opener = OpenWithDesktopViewer;
  if (!opener(file)) {
    QLOG(kLogWarning) << "Unable to open the help file " << file << " (topic " << id << ")";
    return false;
  }
  return true;
}
