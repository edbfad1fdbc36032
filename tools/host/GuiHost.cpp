#include "GuiHost.h"

#include <iostream>
#include <utility>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/toplevel.h>

namespace {

class HostApp : public wxApp {
public:
  HostApp(std::function<int()> command, int& status) : m_command(std::move(command)), m_status(status) {}

  bool OnInit() override
  {
    CallAfter([this] {
      m_status = m_command();
      // With no window open the loop has nothing to wait for; otherwise closing the last one ends it.
      if (wxTopLevelWindows.IsEmpty())
        ExitMainLoop();
    });
    return true;
  }

private:
  std::function<int()> m_command;
  int& m_status;
};

}  // namespace

int RunWithGui(int argc, char** argv, std::function<int()> command)
{
  int status = 2;
  wxApp::SetInstance(new HostApp(std::move(command), status));
  if (!wxEntryStart(argc, argv)) {
    std::cerr << "quenda-host: the window toolkit cannot start (no display?)" << std::endl;
    return 2;
  }
  if (wxTheApp->CallOnInit()) {
    wxTheApp->OnRun();
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  return status;
}
