#include "ui/sidebars/DeviceNotices.h"

#include "core/app/CAppCommon.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/module/IWPDMgr.h"
#include "wx/MessageEvent.h"

#include <utility>
#include <vector>
#include <wx/weakref.h>
#include <wx/window.h>

namespace {

// The registered windows; a destroyed one reads as null and is dropped at the next registration.
std::vector<wxWeakRef<wxWindow>>& RegisteredWindows()
{
  static std::vector<wxWeakRef<wxWindow>> windows;
  return windows;
}

IWPDMgr* ModuleDeviceManager()
{
  const CAppCommon* app = GetAppCommon();
  return app ? app->GetWPDMgr() : nullptr;
}

// The manager's handler: posts the change to every registered window, and passes it on to the
// handler that was there before, unless that was one of these.
struct PostToRegisteredWindows {
  IWPDMgr::DevicesChangedHandler previous;

  void operator()(IWPDMgr::DeviceChange change) const
  {
    const WPARAM code =
        change == IWPDMgr::DeviceChange::kArrival ? Messages::kDeviceArrival : Messages::kDeviceRemoveComplete;
    for (const wxWeakRef<wxWindow>& window : RegisteredWindows()) {
      if (window)
        window->GetEventHandler()->QueueEvent(new MessageEvent(Messages::kDeviceChange, code, 0));
    }
    if (previous)
      previous(change);
  }
};

}  // namespace

void RegisterForDeviceNotices(wxWindow& window)
{
  auto& windows = RegisteredWindows();
  std::erase_if(windows, [](const wxWeakRef<wxWindow>& registered) { return !registered; });
  windows.emplace_back(&window);
  // The manager may have been made again since the last registration: give it the handler again,
  // keeping a handler of someone else's that it already had.
  IWPDMgr* manager = ModuleDeviceManager();
  if (!manager)
    return;
  IWPDMgr::DevicesChangedHandler previous = manager->SetDevicesChangedHandler({});
  if (const auto* ours = previous.target<PostToRegisteredWindows>()) {
    IWPDMgr::DevicesChangedHandler before = ours->previous;
    previous = std::move(before);
  }
  manager->SetDevicesChangedHandler(PostToRegisteredWindows{std::move(previous)});
}

int CountStillCaptureDevices()
{
  const IWPDMgr* manager = ModuleDeviceManager();
  return manager ? manager->GetDeviceCount() : 0;
}
