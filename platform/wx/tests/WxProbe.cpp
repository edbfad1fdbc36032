// A library that holds the wx foundation, for the test of a host process without wx. Each probe
// returns 0 on success or the number of the check that failed.

#include "reslib/ResourceLibrary.h"
#include "wx/MessageEvent.h"
#include "wx/WindowMessageTarget.h"
#include "wx/WxResources.h"
#include "wx/WxRuntime.h"

#include <chrono>
#include <thread>
#include <wx/app.h>
#include <wx/brush.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/textctrl.h>

#define PROBE extern "C" __attribute__((visibility("default")))

PROBE int QuendaWxProbeStart()
{
  std::string error;
  if (!EnsureWxRuntime(&error))
    return 1;
  if (!wxTheApp)
    return 2;
  if (!wxIsMainThread())
    return 3;
  return 0;
}

// 1 when the module started wx itself, 0 when it uses the host's.
PROBE int QuendaWxProbeOwnsRuntime()
{
  return OwnsWxRuntime() ? 1 : 0;
}

// 1 while any of wx's stock lists or its colour database exists.
PROBE int QuendaWxProbeHoldsStockLists()
{
  return wxTheBrushList || wxThePenList || wxTheFontList || wxTheColourDatabase ? 1 : 0;
}

// The application object the module sees.
PROBE void* QuendaWxProbeApp()
{
  return wxTheApp;
}

PROBE int QuendaWxProbeDialog(const char* libraryPath)
{
  std::shared_ptr<const ResourceLibrary> library;
  try {
    library = ResourceLibrary::Open(libraryPath);
  } catch (const ResourceLibraryError&) {
    return 1;
  }
  wxDialog* dialog = LoadDialog(nullptr, 1141, library);
  if (!dialog)
    return 2;
  const bool hasField = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(4857)) != nullptr;
  const bool titled = dialog->GetTitle() == "Point Position";
  dialog->Destroy();
  DispatchPendingEvents();
  return hasField ? (titled ? 0 : 4) : 3;
}

PROBE int QuendaWxProbeMessage()
{
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "probe");
  WindowMessageTarget target(*frame);
  UINT handled = 0;
  bool onMainThread = false;
  frame->Bind(EVT_POSTED_MESSAGE, [&](MessageEvent& event) {
    handled = event.Message();
    onMainThread = wxIsMainThread();
  });
  std::thread worker([id = target.Id()] { PostMessage(id, 1772, 1, 2); });
  worker.join();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!handled && std::chrono::steady_clock::now() < deadline)
    DispatchPendingEvents();
  frame->Destroy();
  DispatchPendingEvents();
  return handled == 1772 ? (onMainThread ? 0 : 2) : 1;
}
