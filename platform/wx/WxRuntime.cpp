#include "wx/WxRuntime.h"

#include "wx/ToolkitResidency.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/evtloop.h>
#include <wx/gdicmn.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/propgrid/propgrid.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/timer.h>

namespace {

// The application object of a module running in a host without one. It runs no main loop of its own:
// windows live in modal loops or are served by DispatchPendingEvents, and closing the last frame must
// not try to end a loop that does not exist.
class ModuleApp : public wxApp {
public:
  bool OnInit() override
  {
    SetExitOnFrameDelete(false);
    return true;
  }

  // When GTK cannot open the display, wxGTK's Initialize returns false without undoing what its base
  // set up first, and nothing calls CleanUp for an application that never started: the stock lists
  // and the colour database would stay allocated and be made again by the next try.
  bool Initialize(int& argc, wxChar** argv) override
  {
    if (wxApp::Initialize(argc, argv))
      return true;
    wxBitmap::CleanUpHandlers();
    wxDeleteStockLists();
    wxDELETE(wxTheColourDatabase);
    return false;
  }
};

bool g_owned = false;

// A failed toolkit assertion would open a dialog that blocks a host without windows of its own (and any
// test); report it on stderr instead.
void ReportAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message)
{
  std::cerr << file << '(' << line << "): assertion \"" << condition << "\" failed in " << function << "(): " << message
            << std::endl;
}

// wx keeps references to the arguments for the life of the toolkit.
int g_argc = 1;
char g_program[] = "quenda";
char* g_argv[] = {g_program, nullptr};

// Ends the toolkit that this module started when the module (or the program linking it) unloads.
struct UnloadTeardown {
  ~UnloadTeardown() { ShutdownWxRuntime(); }
} g_unloadTeardown;

// GTK cannot be unloaded and started again within one process. Once this library has started the
// toolkit it stays loaded until the process ends, and the teardown runs then.
void PinThisLibrary()
{
  KeepLibraryLoaded(reinterpret_cast<const void*>(&PinThisLibrary));
  // The property grid's and the rich-text editor's libraries hand the toolkit teardowns of their own,
  // which run at the toolkit's end: they must still be there then.
  KeepLibraryLoaded(reinterpret_cast<const void*>(&wxPropertyGrid::ms_classInfo));
  KeepLibraryLoaded(reinterpret_cast<const void*>(&wxRichTextCtrl::ms_classInfo));
}

}  // namespace

bool EnsureWxRuntime(std::string* error)
{
  if (wxTheApp)
    return true;

  wxApp::SetInstance(new ModuleApp);
  bool started = false;
  {
    // The toolkit reports a failed start through a log target that would open a dialog; the caller
    // gets the reason instead.
    wxLogNull quiet;
    started = wxEntryStart(g_argc, g_argv);
    if (started && !wxTheApp->CallOnInit()) {
      wxEntryCleanup();
      started = false;
    }
  }
  if (!started) {
    if (error) {
      const char* display = std::getenv("DISPLAY");
      *error =
          std::string("The window toolkit cannot start (no usable display; DISPLAY=") + (display ? display : "") + ")";
    }
    return false;
  }
  wxSetAssertHandler(ReportAssertion);
  // The toolkit's own log messages would likewise wait for a dialog, shown at the latest when the
  // toolkit ends and spinning a main loop inside the teardown; they go to stderr as they come.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  PinThisLibrary();
  g_owned = true;
  return true;
}

bool OwnsWxRuntime()
{
  return g_owned && wxTheApp;
}

void ShutdownWxRuntime()
{
  if (!OwnsWxRuntime() || !wxIsMainThread())
    return;
  wxTheApp->OnExit();
  wxEntryCleanup();
  g_owned = false;
}

void DispatchPendingEvents()
{
  if (!wxTheApp)
    return;
  // Yield uses the running loop when there is one and a temporary loop otherwise; both deliver the
  // queued events of every handler.
  wxTheApp->Yield(true);
  wxTheApp->ProcessPendingEvents();
}

bool RunMainLoopUntil(const std::function<bool()>& done)
{
  wxGUIEventLoop loop;
  wxTimer timer;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (done() || std::chrono::steady_clock::now() > end)
      loop.Exit();
  });
  timer.Start(10);
  loop.Run();
  timer.Stop();
  return done();
}
