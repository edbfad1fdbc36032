#include "generators/ui/SlateworkWindows.h"

#include "generators/ui/ProgressWindowForm.h"
#include "wx/WxMessageBox.h"
#include "wx/WxRuntime.h"

#include <memory>

bool UseSlateworkWindows(generators::MainModule::SlateworkHost& host)
{
  if (!EnsureWxRuntime())
    return false;
  InstallWxMessageBoxSink();
  host.messages = generators::RunMessages::Outlet::kMessageBox;
  host.makeProgressForm = [source = host.programName](generators::ErrorClass& log) {
    return std::make_unique<ProgressWindowForm>(log, source);
  };
  return true;
}
