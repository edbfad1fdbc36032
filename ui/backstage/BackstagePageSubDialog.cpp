#include "ui/backstage/BackstagePageSubDialog.h"

#include "ui/backstage/BackstageLook.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "wx/WxResources.h"

#include <wx/stattext.h>
#include <wx/toplevel.h>

bool BackstagePageSubDialog::CreateSubDialog(wxWindow* page, UINT templateId)
{
  if (!LoadPanel(*this, page, templateId))
    return false;
  // The sub-dialog's background is the page's white.
  SetBackgroundColour(*wxWHITE);
  return OnInitSubDialog();
}

bool BackstagePageSimpleCommandSubDialog::OnInitSubDialog()
{
  m_descriptionText = dynamic_cast<wxStaticText*>(FindWindowByName(kDescriptionName, this));
  if (m_descriptionText) {
    m_descriptionText->SetForegroundColour(
        wxColour(GetRValue(kBackstageGreyText), GetGValue(kBackstageGreyText), GetBValue(kBackstageGreyText)));
    m_descriptionText->SetBackgroundColour(*wxWHITE);
  }
  // The layout holds a placeholder where the flat button goes; the button takes its rectangle.
  wxRect rect;
  if (wxWindow* placeholder = FindWindowByName(kCommandButtonName, this)) {
    rect = placeholder->GetRect();
    placeholder->Destroy();
  }
  m_commandButton = new OwnerDrawnButton(this, wxID_ANY, wxString(), rect.GetPosition(), rect.GetSize());
  m_commandButton->SetName(kCommandButtonName);
  // The backstage's flat look: a white face that turns light blue under the mouse, the icon above.
  m_commandButton->SetLook(OwnerDrawnButton::Look::kPlain);
  m_commandButton->SetBackgroundColour(*wxWHITE);
  m_commandButton->SetHoverColour(wxColour(213, 225, 242));
  m_commandButton->SetIconPlace(OwnerDrawnButton::IconPlace::kAboveCaption);
  m_commandButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SendCommand(); });
  if (m_iconId != 0)
    SetIcon(m_iconId);
  return true;
}

void BackstagePageSimpleCommandSubDialog::SetIcon(UINT iconId)
{
  m_iconId = iconId;
  if (!m_commandButton)
    return;
  const wxIcon icon = LoadIcon(iconId);
  SetIcon(icon.IsOk() ? wxBitmapBundle(wxBitmap(icon)) : wxBitmapBundle());
}

void BackstagePageSimpleCommandSubDialog::SetIcon(const wxBitmapBundle& icon)
{
  if (!m_commandButton)
    return;
  wxBitmapBundle sized = icon;
  if (icon.IsOk()) {
    wxBitmap bitmap = icon.GetBitmap(wxSize(kIconSize, kIconSize));
    sized = wxBitmapBundle(bitmap);
  }
  m_commandButton->SetIcon(sized);
  m_commandButton->Refresh();
}

bool BackstagePageSimpleCommandSubDialog::SendCommand()
{
  wxWindow* frame = wxGetTopLevelParent(this);
  if (!frame)
    return false;
  wxCommandEvent command(wxEVT_MENU, m_commandId);
  command.SetEventObject(this);
  return frame->ProcessWindowEvent(command);
}
