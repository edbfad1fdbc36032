/*
 * Fills a tools page with the camera's buttons and boxes and passes what the user does there to
 * CameraCapture, or to the frame's navigator bar for renaming and discarding. A capture request
 * carries the id of the message target made in Create. The picture's path comes back later as a
 * message to the panel, where OnMessage takes ownership of it and reports it as a recaptured or a
 * new picture. Device change messages arrive the same way and refresh which buttons are enabled.
 */
#include "images/ui/tools/kDlgImageToolsCamera.h"

#include "control/ui/frame/FrameParts.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "images/devices/CWPDMgr.h"
#include "images/ui/tools/CameraFrame.h"
#include "images/ui/tools/ToolDialogParts.h"
#include "wx/MessageEvent.h"
#include "wx/WindowMessageTarget.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <wx/button.h>
#include <wx/choice.h>

namespace {

// The buttons' height in dialog units, and the pixels between the stacked controls.
constexpr int kCameraButtonHeight = 14;
constexpr int kCameraSpacing = 5;
// Creation order, and so the Tab order among the buttons. Their places on the page come from the
// list in LayOut, so a new button needs an entry in both.
constexpr int kCameraButtons[] = {kDlgImageToolsCamera::kRename, kDlgImageToolsCamera::kRecapture,
                                  kDlgImageToolsCamera::kCaptureNew, kDlgImageToolsCamera::kImport,
                                  kDlgImageToolsCamera::kDiscard};
// The boxes' items by string, in the order of the values they send.
constexpr unsigned kCameraFlashTexts[] = {2695, 2696, 2697, 2698, 2699, 2701, 2702};
constexpr unsigned kCameraExposureTexts[] = {2704, 2705, 2706, 2707, 2708, 2709, 2710, 2711};

wxString CameraText(unsigned number)
{
  return wxString::FromUTF8(LoadResString(number));
}

// The tool's message target. A picture's message that waits unhandled when the tool goes carries the
// path the manager handed over: the path is freed here; its file stays where the manager put it.
class CameraMessageTarget final : public WindowMessageTarget {
public:
  using WindowMessageTarget::WindowMessageTarget;
  ~CameraMessageTarget() override
  {
    // Nothing is queued after this, so nothing waiting is missed.
    Unregister();
    // These are the two messages whose LParam OnMessage takes over as an owned string. Another
    // message that hands over a path has to be added here as well, or its path leaks when the tool
    // closes.
    for (const UINT message : {Messages::kRecapturedPicture, Messages::kCapturedNewPicture})
      for (const PostedMessage& left : TakePending(message))
        std::unique_ptr<std::string>(reinterpret_cast<std::string*>(left.lParam)).reset();
  }
};

}  // namespace

// m_capture keeps a plain pointer to the frame, so m_frame must stay declared before it: it is
// then set first and destroyed last. The pointer is taken from the member because the parameter is
// empty after the move.
kDlgImageToolsCamera::kDlgImageToolsCamera(CWPDMgr* manager, std::unique_ptr<ICameraFrame> frame,
                                           CameraCapture::PageDrawing page)
    : m_frame(std::move(frame)), m_capture(manager, m_frame.get(), std::move(page))
{}

// Defined here because the header only declares WindowMessageTarget, and unique_ptr needs the
// whole type to delete it.
kDlgImageToolsCamera::~kDlgImageToolsCamera() = default;

bool kDlgImageToolsCamera::Create(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, kLayout))
    return false;
  tool_dialog_parts::PaintAsToolPage(*this);
  SetLabel("kDlgImageToolsCamera");
  auto* flash = dynamic_cast<wxChoice*>(FindWindow(kFlashMode));
  auto* exposure = dynamic_cast<wxChoice*>(FindWindow(kExposureProgram));
  wxWindow* separator = FindWindow(kSeparator);
  if (!flash || !exposure || !separator || !FindWindow(kFlashModeCaption) || !FindWindow(kExposureProgramCaption))
    return false;
  // The separator's left offset in the loaded layout becomes the margin on both sides.
  m_margin = separator->GetPosition().x;
  const int height = ConvertDialogToPixels(wxSize(0, kCameraButtonHeight)).GetHeight();
  // The panel owns its child windows and deletes them, so no pointer is kept. The width is left
  // open here and set by LayOut.
  for (const int id : kCameraButtons)
    new wxButton(this, id, CameraText(id), wxDefaultPosition, wxSize(-1, height));
  for (const unsigned text : kCameraFlashTexts)
    flash->Append(CameraText(text));
  for (const unsigned text : kCameraExposureTexts)
    exposure->Append(CameraText(text));
  // Made before devices are followed below, since Qry_Target gives 0 until the target exists.
  m_target = std::make_unique<CameraMessageTarget>(*this);
  Bind(wxEVT_BUTTON, &kDlgImageToolsCamera::OnButton, this);
  Bind(wxEVT_CHOICE, &kDlgImageToolsCamera::OnChoice, this);
  Bind(EVT_POSTED_MESSAGE, &kDlgImageToolsCamera::OnMessage, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    LayOut();
  });
  LayOut();
  EnableButtons();
  // A camera that can take pictures may come while one that only holds them is there.
  m_capture.Exec_FollowDevices(Qry_Target());
  return true;
}

void kDlgImageToolsCamera::EnableButtons()
{
  const bool capture = m_capture.Qry_CanCapture();
  // The buttons are used without a null check, so this may run only after Create has made them.
  FindWindow(kRecapture)->Enable(capture);
  FindWindow(kCaptureNew)->Enable(capture);
  FindWindow(kImport)->Enable(capture || m_capture.Qry_CanImport());
}

TargetId kDlgImageToolsCamera::Qry_Target() const
{
  return m_target ? m_target->Id() : 0;
}

void kDlgImageToolsCamera::LayOut()
{
  // With a client width of 200 and a margin of 7 the controls are 186 wide; a panel narrower than
  // its margins still gives 1, not a negative width.
  const int width = std::max(GetClientSize().GetWidth() - 2 * m_margin, 1);
  int y = kCameraSpacing;
  for (const int id : {kSeparator, kRename, kRecapture, kCaptureNew, kImport, kDiscard, kFlashModeCaption, kFlashMode,
                       kExposureProgramCaption, kExposureProgram})
  {
    wxWindow* control = FindWindow(id);
    if (!control)
      continue;
    const int height = control->GetSize().GetHeight();
    // Each control keeps its own height. A separator 2 high at y 5 puts the next control at 5 + 2
    // + 5 = 12.
    control->SetSize(m_margin, y, width, height);
    y += height + kCameraSpacing;
  }
}

void kDlgImageToolsCamera::OnButton(wxCommandEvent& event)
{
  // Without a frame or a navigator bar, Rename and Discard do nothing.
  IFrameNavigatorBar* navigator = m_frame ? m_frame->NavigatorBar() : nullptr;
  switch (event.GetId()) {
  case kRename:
    if (navigator)
      navigator->RenameAttachmentShown();
    break;
  case kDiscard:
    if (navigator)
      navigator->DiscardAttachmentShown();
    break;
  case kRecapture:
    m_capture.Exec_Capture(CaptureMode::kRecapture, Qry_Target());
    break;
  case kCaptureNew:
    m_capture.Exec_Capture(CaptureMode::kCaptureNew, Qry_Target());
    break;
  case kImport:
    m_capture.Exec_Import();
    break;
  default:
    event.Skip();
    break;
  }
}

void kDlgImageToolsCamera::OnChoice(wxCommandEvent& event)
{
  const int index = event.GetSelection();
  // No selection is reported as a negative index, which the casts below would turn into a huge
  // unsigned value.
  if (index < 0) {
    event.Skip();
    return;
  }
  switch (event.GetId()) {
  case kFlashMode:
    // The item's position is the value sent: the third flash text, 2697, sends 2. Reordering the
    // texts would therefore change what the camera is told.
    m_capture.Exec_SetFlashMode(static_cast<unsigned>(index));
    break;
  case kExposureProgram:
    m_capture.Exec_SetExposureProgram(static_cast<unsigned>(index));
    break;
  default:
    event.Skip();
    break;
  }
}

void kDlgImageToolsCamera::OnMessage(MessageEvent& event)
{
  const UINT message = event.Message();
  if (message == Messages::kDeviceChange) {
    EnableButtons();
    event.Skip();
    return;
  }
  if (message != Messages::kCapturedNewPicture && message != Messages::kRecapturedPicture) {
    event.Skip();
    return;
  }
  // The manager hands the path over with the message; this window owns it now.
  const std::unique_ptr<std::string> carried(reinterpret_cast<std::string*>(event.LParam()));
  // A null LParam becomes an empty path, and the capture is still notified.
  const std::string path = carried ? *carried : std::string();
  if (message == Messages::kRecapturedPicture)
    m_capture.Ntfy_RecapturedImage(path);
  else
    m_capture.Ntfy_CapturedNewImage(path);
}
