#include "images/ui/tools/AttachmentToolPagesInstall.h"

#include "control/ui/windows/kDrawingIntWnd.h"
#include "images/ui/tools/kDlgImageToolsAnnotation.h"
#include "images/ui/tools/kDlgImageToolsBrightness.h"
#include "images/ui/tools/kDlgImageToolsCrop.h"
#include "images/ui/tools/kDlgImageToolsRotation.h"
#include "images/ui/tools/kDlgImageToolsSaveAs.h"
#include "ui/sidebars/AttachmentToolPages.h"

#include <memory>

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
    case AttachmentTool::kSaveAs:
    case AttachmentTool::kCamera:
      // No camera panel yet: the host shows no camera tab.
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
