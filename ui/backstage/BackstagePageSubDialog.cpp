/*
 * Builds the panels shown beside a target list and gives their command buttons a common flat look.
 * CreateSubDialog loads the layout first and then calls the virtual OnInitSubDialog, so a derived
 * panel can find its controls by name there. The simple command panel swaps a placeholder for an
 * owner-drawn button, whose press goes through SendCommand to the top-level frame.
 */
#include "ui/backstage/BackstagePageSubDialog.h"

#include "ui/backstage/BackstageLook.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "wx/WxResources.h"

#include <wx/stattext.h>
#include <wx/toplevel.h>

void ConfigureFlatCommandButton(OwnerDrawnButton& button, UINT iconId)
{
  button.SetLook(OwnerDrawnButton::Look::kPlain);
  button.SetBackgroundColour(*wxWHITE);
  button.SetHoverColour(wxColour(213, 225, 242));
  button.SetIconPlace(OwnerDrawnButton::IconPlace::kAboveCaption);
  // Id 0 returns before the icon is touched, so an icon the button already has stays.
  if (iconId == 0)
    return;
  const wxIcon icon = LoadIcon(iconId);
  SetFlatButtonIcon(button, icon.IsOk() ? wxBitmapBundle(wxBitmap(icon)) : wxBitmapBundle());
}

void SetFlatButtonIcon(OwnerDrawnButton& button, const wxBitmapBundle& icon)
{
  constexpr int kIconSide = BackstagePageSimpleCommandSubDialog::kIconSize;
  // The bundle is reduced to one 32 by 32 bitmap, so the button cannot pick a larger size from it.
  button.SetIcon(icon.IsOk() ? wxBitmapBundle(icon.GetBitmap(wxSize(kIconSide, kIconSide))) : wxBitmapBundle());
  button.Refresh();
}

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
  // The rectangle is read before the placeholder is destroyed, and the placeholder goes before the
  // new button takes its name, so a search by that name finds the button. With no placeholder the
  // rectangle is empty, at 0,0.
  if (wxWindow* placeholder = FindWindowByName(kCommandButtonName, this)) {
    rect = placeholder->GetRect();
    placeholder->Destroy();
  }
  m_commandButton = new OwnerDrawnButton(this, wxID_ANY, wxString(), rect.GetPosition(), rect.GetSize());
  m_commandButton->SetName(kCommandButtonName);
  ConfigureFlatCommandButton(*m_commandButton, m_iconId);
  m_commandButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SendCommand(); });
  return true;
}

void BackstagePageSimpleCommandSubDialog::SetIcon(UINT iconId)
{
  // The id is kept even when there is no button yet; OnInitSubDialog applies it later. The bundle
  // overload keeps nothing, so a bundle given that early is lost.
  m_iconId = iconId;
  if (!m_commandButton)
    return;
  const wxIcon icon = LoadIcon(iconId);
  SetIcon(icon.IsOk() ? wxBitmapBundle(wxBitmap(icon)) : wxBitmapBundle());
}

void BackstagePageSimpleCommandSubDialog::SetIcon(const wxBitmapBundle& icon)
{
  if (m_commandButton)
    SetFlatButtonIcon(*m_commandButton, icon);
}

bool BackstagePageSimpleCommandSubDialog::SendCommand()
{
  wxWindow* frame = wxGetTopLevelParent(this);
  if (!frame)
    return false;
  // The id is read at the press, so SetCommandId may change it after the panel is built.
  wxCommandEvent command(wxEVT_MENU, m_commandId);
  command.SetEventObject(this);
  return frame->ProcessWindowEvent(command);
}
