/*
 * Puts the grid and an optional link into one popup window and shares its height between them.
 * Both are child windows and go when the popup goes. The combo is known by its message target
 * alone, and the link's request is posted to it, so it is handled after OnMessage has returned.
 */
#include "forms/ui/controls/kFormCtrlGridHost.h"

#include "core/base/GlobalUtil.h"
#include "core/commands/WindowMessages.h"
#include "core/ui/CLinkBtn.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/ui/controls/kFormCtrlGrid.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <wx/brush.h>

kFormCtrlGridHost::kFormCtrlGridHost(wxWindow* parent, int listMode, bool showLink, TargetId combo)
    : wxPopupWindow(parent, wxBORDER_NONE), m_combo(combo)
{
  SetBackgroundColour(*wxWHITE);
  if (GlobalUtil::IsRightToLeftUILanguage())
    SetLayoutDirection(wxLayout_RightToLeft);
  m_grid = new kFormCtrlGrid(this, listMode);
  if (showLink) {
    wxString label = LoadControlLabel(kLayout, static_cast<std::uint32_t>(kLinkId));
    // Its click comes back to this window as 1749.
    m_link = new CLinkBtn;
    m_link->Create(this, kLinkId, label, wxDefaultPosition, wxDefaultSize);
    m_link->SetBackgroundBrush(*wxWHITE_BRUSH);
  }
  Bind(wxEVT_SIZE, &kFormCtrlGridHost::OnSize, this);
  Bind(EVT_POSTED_MESSAGE, &kFormCtrlGridHost::OnMessage, this);
}

int kFormCtrlGridHost::Qry_LinkHeight() const
{
  // Answers 0 without a link, which gives the grid the whole height in OnSize.
  return m_link != nullptr ? m_link->GetBestSize().y : 0;
}

void kFormCtrlGridHost::OnMessage(MessageEvent& event)
{
  if (event.Message() == Messages::kLinkClicked && event.WParam() == static_cast<WPARAM>(kLinkId))
    PostMessage(m_combo, Messages::kComboFullList, 0, 0);
}

void kFormCtrlGridHost::OnSize(wxSizeEvent& event)
{
  // The list fills the window above the link.
  const wxSize client = GetClientSize();
  const int link = Qry_LinkHeight();
  // With a client height of 200 and a link of 20, the grid gets 180 and the link starts at 180; a
  // window lower than the link leaves the grid 0, not a negative height.
  m_grid->SetSize(0, 0, client.x, std::max(0, client.y - link));
  if (m_link != nullptr)
    m_link->SetSize(0, client.y - link, client.x, link);
  event.Skip();
}
