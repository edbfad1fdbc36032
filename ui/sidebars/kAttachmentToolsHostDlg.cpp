#include "ui/sidebars/kAttachmentToolsHostDlg.h"

#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "ui/sidebars/AttachmentToolPages.h"
#include "ui/sidebars/ButtonRows.h"
#include "ui/sidebars/DeviceNotices.h"
#include "ui/sidebars/kButtonListEx.h"
#include "wx/MessageEvent.h"
#include "wx/WindowMessageTarget.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <utility>
#include <wx/toplevel.h>

namespace {

// The title a page shows on its tab: its title control's text, as its tab shows it.
wxString PageTitle(const wxWindow& page)
{
  const wxWindow* title = page.FindWindow(kAttachmentToolTitleId);
  return button_rows::TabTitle(title ? title->GetLabel() : wxString());
}

bool IsFrameMinimised(const wxWindow& window)
{
  const auto* frame = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<wxWindow*>(&window)));
  return frame && frame->IsIconized();
}

}  // namespace

kAttachmentToolsHostDlg::kAttachmentToolsHostDlg(wxWindow* parent, wxWindow* saveTarget, int toolSet, wxWindow* image,
                                                 std::string name)
    : m_toolSet(toolSet), m_image(image), m_saveTarget(saveTarget), m_name(std::move(name))
{
  if (!LoadPanel(*this, parent, kLayout))
    return;
  const kGlobals* globals = GetCurrentGlobals();
  if (globals && globals->IsLayoutRTL())
    SetLayoutDirection(wxLayout_RightToLeft);
  m_target = std::make_unique<WindowMessageTarget>(*this);
  RegisterForDeviceNotices(m_target->Id());
  Bind(EVT_POSTED_MESSAGE, &kAttachmentToolsHostDlg::OnMessage, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    OnSizeChange(GetClientSize(), IsFrameMinimised(*this));
  });

  // The layout holds the strip's place; the strip takes its rectangle and its id.
  wxWindow* place = FindWindow(kTabStripId);
  if (!place)
    return;
  const wxRect rect = place->GetRect();
  place->Destroy();
  m_strip = new kButtonListEx(this, kTabStripId, rect.GetPosition(), rect.GetSize());
  m_strip->SetSelectionHandler([this] { OnSelChange(); });
  MakePages();
  const int tabs = m_strip->GetItemCount();
  if (tabs > 0) {
    // One button per row.
    m_strip->ResizeToRows(wxRect(GetClientSize()), tabs);
    m_strip->SetCurSel(0);
    OnSelChange();
  }
  if (tabs < 2)
    m_strip->Hide();
  // A camera connected before the panel opens has sent its notice already: count it now, so the page
  // is there as if it had just arrived.
  FollowCameraCount();
}

kAttachmentToolsHostDlg::~kAttachmentToolsHostDlg() = default;

void kAttachmentToolsHostDlg::MakePages()
{
  if (m_toolSet != kPictureToolSet)
    return;
  for (const AttachmentTool tool :
       {AttachmentTool::kAnnotation, AttachmentTool::kRotation, AttachmentTool::kBrightness, AttachmentTool::kCrop})
  {
    AppendPage(MakeAttachmentToolPage(AttachmentToolRequest{tool, this, m_image, nullptr}));
  }
  AppendPage(MakeAttachmentToolPage(AttachmentToolRequest{AttachmentTool::kSaveAs, this, nullptr, m_saveTarget}));
}

bool kAttachmentToolsHostDlg::AppendPage(wxWindow* page)
{
  if (!page)
    return false;
  // A page shows only once its tab is selected.
  page->Hide();
  m_strip->AppendItem(PageTitle(*page), page);
  return true;
}

void kAttachmentToolsHostDlg::OnSizeChange(const wxSize& size, bool minimised)
{
  if (!m_strip || minimised || size.GetWidth() == 0 || size.GetHeight() == 0)
    return;
  if (const int tabs = m_strip->GetItemCount(); tabs > 0)
    m_strip->ResizeToRows(wxRect(size), tabs);
  LayOutPage(size);
}

void kAttachmentToolsHostDlg::LayOutPage(const wxSize& client)
{
  if (!m_pageShown)
    return;
  // The page fills the client area; below the strip when the strip shows two or more tabs.
  wxRect rect(client);
  if (m_strip->GetItemCount() >= 2) {
    const int top = m_strip->GetRect().GetBottom() + 1;
    rect.SetTop(top);
    rect.SetHeight(std::max(0, client.GetHeight() - top));
  }
  m_pageShown->SetSize(rect);
  m_pageShown->Refresh();
}

void kAttachmentToolsHostDlg::OnSelChange()
{
  if (!m_strip)
    return;
  wxWindow* page = m_strip->PageOfTab(m_strip->GetCurSel());
  if (!page)
    return;
  if (m_pageShown && m_pageShown != page)
    m_pageShown->Hide();
  m_pageShown = page;
  LayOutPage(GetClientSize());
  page->Show();
}

void kAttachmentToolsHostDlg::OnDeviceChange(WPARAM what)
{
  if (!m_strip || (what != Messages::kDeviceArrival && what != Messages::kDeviceRemoveComplete))
    return;
  FollowCameraCount();
}

void kAttachmentToolsHostDlg::FollowCameraCount()
{
  // A camera that takes no pictures still has pictures to import: the page shows for every camera.
  const int count = CountCameras();
  if (count > 0 && !m_cameraPage) {
    if (AppendPage(MakeAttachmentToolPage(AttachmentToolRequest{AttachmentTool::kCamera, this, m_image, nullptr}))) {
      m_cameraPage = true;
      OnSizeChange(GetClientSize(), false);
    }
  } else if (count <= 0 && m_cameraPage && m_strip->GetItemCount() > 0) {
    // The camera's tab is always the last one.
    const int last = m_strip->GetItemCount() - 1;
    wxWindow* page = m_strip->PageOfTab(last);
    m_strip->DeleteItem(last);
    if (page == m_pageShown)
      m_pageShown = nullptr;
    if (page)
      page->Destroy();
    m_cameraPage = false;
    OnSizeChange(GetClientSize(), false);
    m_strip->SetCurSel(0);
    OnSelChange();
  }
}

void kAttachmentToolsHostDlg::OnMessage(MessageEvent& event)
{
  switch (event.Message()) {
  case Messages::kIdleUpdate:
    if (m_pageShown) {
      MessageEvent update(Messages::kIdleUpdate, 0, 0);
      m_pageShown->GetEventHandler()->ProcessEvent(update);
    }
    break;
  case Messages::kDeviceChange:
    OnDeviceChange(event.WParam());
    break;
  default:
    event.Skip();
    break;
  }
}
