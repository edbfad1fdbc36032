/*
 * Chooses where a run's messages and progress appear by writing to the host that the run is given.
 * UseProgramOutlets sets the log-only default, lets UseSlateworkWindows replace it, then applies
 * the no-viewer rule last so that it wins.
 */
#include "generators/ui/SlateworkWindows.h"

#include "generators/ui/ProgressWindowForm.h"
#include "wx/WxMessageBox.h"
#include "wx/WxRuntime.h"

#include <cstdlib>
#include <memory>

namespace {

// A variable set to nothing counts as unset.
bool HasEnvironment(const char* name)
{
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool UseSlateworkWindows(generators::MainModule::SlateworkHost& host)
{
  if (!EnsureWxRuntime())
    return false;
  InstallWxMessageBoxSink();
  host.messages = generators::RunMessages::Outlet::kMessageBox;
  // Captures a copy of programName, so the factory doesn't depend on the host's lifetime.
  host.makeProgressForm = [source = host.programName](generators::ErrorClass& log) {
    return std::make_unique<ProgressWindowForm>(log, source);
  };
  return true;
}

void UseProgramOutlets(generators::MainModule::SlateworkHost& host)
{
  host.messages = generators::RunMessages::Outlet::kLogOnly;
  // The toolkit isn't started unless a display variable is set.
  const bool display = (HasEnvironment("DISPLAY") || HasEnvironment("WAYLAND_DISPLAY")) && UseSlateworkWindows(host);
  const bool watched = !HasEnvironment("QUENDA_NO_VIEWER");
  host.openResult = display && watched;
  // A caller that wants no viewer is a script: a message window would wait for an answer that never
  // comes.
  if (!watched)
    host.messages = generators::RunMessages::Outlet::kLogOnly;
}
