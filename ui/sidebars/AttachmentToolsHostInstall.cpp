#include "ui/sidebars/AttachmentToolsHostInstall.h"

#include "control/ui/frame/CViewDgmEditor.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "ui/sidebars/kAttachmentToolsHostDlg.h"

namespace {

// Makes the host in the bar for the drawing window, which is both the picture its tools work on and
// what the save-as tool exports through; the kind is the tool set.
struct MakeAttachmentToolsHost {
  wxWindow* operator()(IFrameSymbolBar& bar, kDrawingEditWnd& window, int kind) const
  {
    wxWindow* parent = bar.Window();
    if (!parent)
      return nullptr;
    auto* host = new kAttachmentToolsHostDlg(parent, &window, kind, &window, std::string());
    if (host->IsMade())
      return host;
    // A panel whose layout could not be built may still have a window.
    if (host->GetParent())
      host->Destroy();
    else
      delete host;
    return nullptr;
  }
};

}  // namespace

void InstallAttachmentToolsHost()
{
  DgmEditorViewServices services = GetDgmEditorViewServices();
  services.makeAttachmentToolsHost = MakeAttachmentToolsHost{};
  SetDgmEditorViewServices(std::move(services));
}

bool IsAttachmentToolsHostInstalled()
{
  return GetDgmEditorViewServices().makeAttachmentToolsHost.target<MakeAttachmentToolsHost>() != nullptr;
}
