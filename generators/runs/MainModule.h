#pragma once
// The presentation generator's run: from its one argument to the saved presentation offered to the
// user, or to the one failure message. What differs between the program and its tests (the program's
// folder, the clock, how the progress form and messages are shown, whether the result is opened) comes
// from the host. The word-processor generator's run has the same host.

#include "generators/base/ErrorClass.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/RunMessages.h"

#include <functional>
#include <memory>
#include <string>

namespace generators::MainModule {

struct SlateworkHost {
  // The folder of the program: the template folder when the argument names none.
  std::string programFolder;
  // The program's name without extension: the source of its failure records and its title.
  std::string programName = "Slatework";
  // Major, minor and revision joined with ".".
  std::string version;
  ErrorClass::Clock clock = ErrorClass::LocalNow;
  // The progress form over the run's log.
  std::function<std::unique_ptr<ProgressForm>(ErrorClass& log)> makeProgressForm;
  RunMessages::Outlet messages = RunMessages::Outlet::kMessageBox;
  // Whether the saved presentation is opened with the desktop's viewer.
  bool openResult = false;
};

// The run's end: 0 once the presentation is saved, 1 whenever nothing was written (the reason is in the
// log, or on the standard error while there is no log).
enum RunExit : int { kRunShown = 0, kRunFailed = 1 };

RunExit Main(const std::string& argument, const SlateworkHost& host);

// The host's progress form, else the form's model alone, which skips its pauses since nobody watches.
std::unique_ptr<ProgressForm> MakeProgressForm(const SlateworkHost& host, ErrorClass& log);

}  // namespace generators::MainModule
