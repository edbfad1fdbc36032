/*
 * Shows the crop destinations and a toggle button, and forwards clicks, hiding and idle updates to
 * ImageCropTools. The button's pressed state is not decided here: after each of those
 * notifications it is set again from Qry_Checked, so it follows the tool even when the tool
 * changes elsewhere.
 */
#include "images/ui/tools/kDlgImageToolsCrop.h"

#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "images/ui/tools/ToolDialogParts.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <wx/radiobut.h>
#include <wx/tglbtn.h>

namespace {

constexpr unsigned kCropIcon = 3050;
// The button's height in dialog units.
constexpr int kButtonHeight = 14;

}  // namespace

kDlgImageToolsCrop::kDlgImageToolsCrop(IWindowDrawing& drawing, TargetId owner) : m_tools(drawing, owner) {}

bool kDlgImageToolsCrop::Create(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, kLayout))
    return false;
  tool_dialog_parts::PaintAsToolPage(*this);
  wxWindow* separator = FindWindow(kButtonSeparator);
  auto* first = dynamic_cast<wxRadioButton*>(FindWindow(kNewAttachment));
  if (separator == nullptr || first == nullptr || FindWindow(kClipboard) == nullptr ||
      FindWindow(kReplaceImage) == nullptr)
    return false;
  // Setting the value in code sends no radio event, so m_tools is not told; this choice has to
  // match the destination it starts with.
  first->SetValue(true);
  m_margin = tool_dialog_parts::Margin(*this);
  // Under the separator, across the client width less the margin.
  const wxRect under = separator->GetRect();
  const int width = std::max(GetClientSize().GetWidth() - 2 * m_margin, 1);
  const int height = ConvertDialogToPixels(wxSize(0, kButtonHeight)).GetHeight();
  // GetBottom is the last row inside the separator, hence the + 1. A separator at y 20 with height
  // 2 has its bottom at 21, so a margin of 7 puts the button at 29.
  m_button = tool_dialog_parts::MakeToolButton(*this, wxID_ANY, kCropIcon,
                                               wxString::FromUTF8(LoadResString(Commands::kCropTool)), m_margin,
                                               under.GetBottom() + 1 + m_margin, width, height);
  // Bound after the button is made, because several handlers use m_button without a null check.
  Bind(wxEVT_RADIOBUTTON, &kDlgImageToolsCrop::OnDestination, this);
  m_button->Bind(wxEVT_TOGGLEBUTTON, &kDlgImageToolsCrop::OnCrop, this);
  Bind(wxEVT_SHOW, &kDlgImageToolsCrop::OnShow, this);
  Bind(wxEVT_SIZE, &kDlgImageToolsCrop::OnSize, this);
  Bind(EVT_POSTED_MESSAGE, &kDlgImageToolsCrop::OnMessage, this);
  return true;
}

void kDlgImageToolsCrop::Ntfy_IdleUpdate()
{
  if (!IsShown())
    return;
  m_tools.Ntfy_Idle();
  m_button->SetValue(m_tools.Qry_Checked());
}

void kDlgImageToolsCrop::OnDestination(wxCommandEvent& event)
{
  switch (event.GetId()) {
  case kNewAttachment:
    m_tools.Ntfy_Destination(CropDestination::kNewAttachment);
    break;
  case kClipboard:
    m_tools.Ntfy_Destination(CropDestination::kClipboard);
    break;
  case kReplaceImage:
    m_tools.Ntfy_Destination(CropDestination::kReplaceImage);
    break;
  default:
    event.Skip();
    break;
  }
}

void kDlgImageToolsCrop::OnCrop(wxCommandEvent&)
{
  m_tools.Ntfy_CropClicked();
  // The toolkit has already flipped the button by itself on the click. Setting it from the
  // decision undoes that when the tool did not follow.
  m_button->SetValue(m_tools.Qry_Checked());
}

void kDlgImageToolsCrop::OnShow(wxShowEvent& event)
{
  if (!event.IsShown()) {
    // The tool is notified before its state is read, so the button shows the state after hiding.
    m_tools.Ntfy_Hidden();
    m_button->SetValue(m_tools.Qry_Checked());
  }
  event.Skip();
}

void kDlgImageToolsCrop::OnSize(wxSizeEvent& event)
{
  event.Skip();
  // The text is passed again because the button is refitted to the new width; the width never
  // falls below 1.
  tool_dialog_parts::FitToolButton(*m_button, wxString::FromUTF8(LoadResString(Commands::kCropTool)),
                                   std::max(GetClientSize().GetWidth() - 2 * m_margin, 1));
}

void kDlgImageToolsCrop::OnMessage(MessageEvent& event)
{
  if (event.Message() != Messages::kIdleUpdate) {
    event.Skip();
    return;
  }
  Ntfy_IdleUpdate();
}
