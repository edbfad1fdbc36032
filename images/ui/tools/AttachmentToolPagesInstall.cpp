#include "images/ui/tools/AttachmentToolPagesInstall.h"

#include "control/ui/windows/kDrawingIntWnd.h"
#include "control/windows/IWindowDrawing.h"
#include "core/app/CAppCommon.h"
#include "drawing/drawings/kDrawing.h"
#include "images/devices/CWPDMgr.h"
#include "images/ui/tools/CameraFrame.h"
#include "images/ui/tools/kDlgImageToolsAnnotation.h"
#include "images/ui/tools/kDlgImageToolsBrightness.h"
#include "images/ui/tools/kDlgImageToolsCamera.h"
#include "images/ui/tools/kDlgImageToolsCrop.h"
#include "images/ui/tools/kDlgImageToolsRotation.h"
#include "images/ui/tools/kDlgImageToolsSaveAs.h"
#include "ui/sidebars/AttachmentToolPages.h"

#include <memory>
#include <wx/weakref.h>

namespace {

// Creates the page under the host; a page whose layout could not be built is destroyed, as the host
// takes none that half exists.
template <class Page>
wxWindow* Created(std::unique_ptr<Page> page, wxWindow* host)
{
  if (page->Create(host))
    return page.release();
  if (page->GetParent())
    page.release()->Destroy();
  return nullptr;
}

// The module's camera manager; null without one.
CWPDMgr* ModuleCameraManager()
{
  const CAppCommon* app = GetAppCommon();
  return app ? dynamic_cast<CWPDMgr*>(app->GetWPDMgr()) : nullptr;
}

// The camera tool over the module's manager and the main frame, reading the page the picture's
// window shows when it files a picture.
wxWindow* MakeCameraPage(kDrawingIntWnd& image, wxWindow* host)
{
  CWPDMgr* manager = ModuleCameraManager();
  if (!manager)
    return nullptr;
  CameraCapture::PageDrawing page = [window = wxWeakRef<kDrawingIntWnd>(&image)]() -> kDrawing* {
    IWindowDrawing* drawing = window ? window->Qry_Drawing() : nullptr;
    return drawing ? dynamic_cast<kDrawing*>(drawing->Qry_CoreDrawing()) : nullptr;
  };
  return Created(std::make_unique<kDlgImageToolsCamera>(manager, MakeMainCameraFrame(), std::move(page)), host);
}

struct MakeToolPage {
  wxWindow* operator()(const AttachmentToolRequest& request) const
  {
    if (!request.host)
      return nullptr;
    if (request.tool == AttachmentTool::kSaveAs) {
      // The export request goes to the window the picture is saved through.
      auto* target = dynamic_cast<kDrawingIntWnd*>(request.saveTarget);
      return target ? Created(std::make_unique<kDlgImageToolsSaveAs>(target->Qry_Target()), request.host) : nullptr;
    }
    // The other tools work on the drawing of the picture's window and send their requests to it.
    auto* image = dynamic_cast<kDrawingIntWnd*>(request.image);
    IWindowDrawing* drawing = image ? image->Qry_Drawing() : nullptr;
    if (!drawing)
      return nullptr;
    switch (request.tool) {
    case AttachmentTool::kAnnotation:
      return Created(std::make_unique<kDlgImageToolsAnnotation>(*drawing, image->Qry_Target()), request.host);
    case AttachmentTool::kRotation:
      return Created(std::make_unique<kDlgImageToolsRotation>(*drawing, image->Qry_Context()), request.host);
    case AttachmentTool::kBrightness:
      return Created(std::make_unique<kDlgImageToolsBrightness>(*drawing, image->Qry_Context()), request.host);
    case AttachmentTool::kCrop:
      return Created(std::make_unique<kDlgImageToolsCrop>(*drawing, image->Qry_Target()), request.host);
    case AttachmentTool::kCamera:
      return MakeCameraPage(*image, request.host);
    case AttachmentTool::kSaveAs:
      return nullptr;
    }
    return nullptr;
  }
};

}  // namespace

void InstallAttachmentToolPages()
{
  InstallAttachmentToolMaker(MakeToolPage{});
}

bool AreAttachmentToolPagesInstalled()
{
  const AttachmentToolMaker maker = GetAttachmentToolMaker();
  return maker && maker.target<MakeToolPage>() != nullptr;
}
