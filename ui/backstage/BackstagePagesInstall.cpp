/*
 * Plugs the backstage's page factory into the shared frame parts and can check the result on a
 * real frame. InstallBackstagePages must run before a frame builds its backstage for the pages to
 * appear there. The check builds a temporary frame, counts the pages in its window tree and
 * destroys it again.
 */
#include "ui/backstage/BackstagePagesInstall.h"

#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "ui/backstage/BackstagePageAdapter.h"
#include "ui/backstage/BackstagePageExport.h"
#include "ui/backstage/BackstagePageHelp.h"
#include "ui/backstage/BackstagePagePrint.h"
#include "ui/backstage/BackstagePageSaveAs.h"
#include "wx/WxRuntime.h"
#include "xtp/XtpBackstageView.h"

#include <utility>
#include <vector>

namespace {

// Makes the backstage's four pages.
struct MakeBackstagePage {
  std::unique_ptr<IBackstagePage> operator()(BackstageTab tab) const
  {
    switch (tab) {
    case BackstageTab::SaveAs:
      return std::make_unique<BackstagePageAdapter>(std::make_unique<BackstagePageSaveAs>());
    case BackstageTab::Export:
      return std::make_unique<BackstagePageAdapter>(std::make_unique<BackstagePageExport>());
    case BackstageTab::Help:
      return std::make_unique<BackstagePageAdapter>(std::make_unique<BackstagePageHelp>());
    case BackstageTab::Print:
      return std::make_unique<BackstagePageAdapter>(std::make_unique<BackstagePagePrint>());
    }
    // A tab value outside the four cases gets no page.
    return nullptr;
  }
};

}  // namespace

void InstallBackstagePages()
{
  if (AreBackstagePagesInstalled())
    return;
  // The parts are copied, changed in one member and stored back, so the frame's other parts keep
  // their values.
  FrameParts parts = FramePartsSlot().Get();
  parts.backstagePage = MakeBackstagePage{};
  FramePartsSlot().Set(std::move(parts));
}

bool AreBackstagePagesInstalled()
{
  // The target call gives a pointer only when the stored callable is exactly this type; an empty
  // slot or another maker gives null.
  return FramePartsSlot().Get().backstagePage.target<MakeBackstagePage>() != nullptr;
}

bool FrameBackstageCarriesTheFourPages()
{
  // The order matters: without the installed pages the toolkit is not started at all.
  if (!AreBackstagePagesInstalled() || !EnsureWxRuntime())
    return false;
  auto* frame = new CFrameCommon;
  long style = wxDEFAULT_FRAME_STYLE;
  frame->PreCreateWindow(style);
  bool carried = false;
  // PreCreateWindow may change the style, so the maximise bit is removed after it and the frame
  // keeps its 800 by 600 size.
  if (frame->Create(nullptr, wxID_ANY, "backstage", wxPoint(0, 0), wxSize(800, 600), style & ~wxMAXIMIZE)) {
    frame->LoadFrame();
    frame->OnCreate();
    if (const XtpBackstageView* backstage = frame->GetBackstage()) {
      // The pages live in the view's book: one of each of the four kinds.
      int saveAs = 0, exportPage = 0, print = 0, help = 0;
      // A walk over the whole window tree with an explicit stack. Each cast adds 1 when the window
      // is of that kind and 0 otherwise.
      std::vector<const wxWindow*> pending{backstage};
      while (!pending.empty()) {
        const wxWindow* window = pending.back();
        pending.pop_back();
        saveAs += dynamic_cast<const BackstagePageSaveAs*>(window) != nullptr;
        exportPage += dynamic_cast<const BackstagePageExport*>(window) != nullptr;
        print += dynamic_cast<const BackstagePagePrint*>(window) != nullptr;
        help += dynamic_cast<const BackstagePageHelp*>(window) != nullptr;
        for (const wxWindow* child : window->GetChildren())
          pending.push_back(child);
      }
      // Exact counts catch doubled pages as well as absent ones: two Print pages give false. The
      // entry list must hold five items, one more than the pages counted.
      carried = saveAs == 1 && exportPage == 1 && print == 1 && help == 1 && backstage->GetEntryIds().size() == 5;
    }
  }
  // Also reached when Create fails. The toolkit may put off deleting a top-level window, so
  // pending events are dispatched before returning.
  frame->Destroy();
  DispatchPendingEvents();
  return carried;
}
