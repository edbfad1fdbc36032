/*
 * Gives the camera tool access to the application's main window when that window is an editor
 * frame. The factory checks the window once and wraps it; after that each call is forwarded
 * through a weak reference, which turns null when the window is destroyed, so every method tests
 * it before use.
 */
#include "images/ui/tools/CameraFrame.h"

#include "control/navigation/NavTarget.h"
#include "control/ui/frame/CFrameCommon.h"
#include "core/app/CAppCommon.h"

#include <wx/weakref.h>

namespace {

class MainCameraFrame : public ICameraFrame {
public:
  explicit MainCameraFrame(CFrameCommon& frame) : m_frame(&frame) {}

  CCasebookDoc* Qry_Casebook() override { return m_frame ? m_frame->GetDocument() : nullptr; }
  std::string Qry_AttachmentShown() override
  {
    if (!m_frame)
      return {};
    // The target can be of another kind, and its id must not pass for an attachment's GUID.
    const NavTarget& target = m_frame->Navigation().Target();
    return target.kind == kNavAttachments ? target.id : std::string();
  }
  void ShowAttachment(const std::string& guid) override
  {
    if (m_frame)
      m_frame->Navigation().ShowAttachment(guid);
  }
  void RefillImageThumbnailForm() override
  {
    if (m_frame)
      m_frame->Exec_UpdateImageThumbnailForm();
  }
  IFrameNavigatorBar* NavigatorBar() override { return m_frame ? m_frame->GetNavigatorBar() : nullptr; }

private:
  // The camera tool lives inside the frame, but its messages may arrive while the frame goes.
  wxWeakRef<CFrameCommon> m_frame;
};

}  // namespace

std::unique_ptr<ICameraFrame> MakeMainCameraFrame()
{
  const CAppCommon* app = GetAppCommon();
  // The cast gives null for a missing main window as well as for one of another type, so the
  // single test below covers both, and a missing application too.
  auto* frame = app ? dynamic_cast<CFrameCommon*>(app->GetMainWindow()) : nullptr;
  if (!frame)
    return nullptr;
  return std::make_unique<MainCameraFrame>(*frame);
}
