#include "xtp/XtpDockingPaneManager.h"

#include <wx/aui/dockart.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

// The edge bars stand outside the side panes' layer, so that they run along the frame's whole width.
constexpr int kEdgeBarLayer = 10;

// A bar along the frame's top or bottom edge: fixed there at the height, without caption or border.
wxAuiPaneInfo EdgeBarInfo(const char* name, int height)
{
  return wxAuiPaneInfo()
      .Name(name)
      .Layer(kEdgeBarLayer)
      .CaptionVisible(false)
      .PaneBorder(false)
      .Dockable(false)
      .Floatable(false)
      .CloseButton(false)
      .Resizable(false)
      .MinSize(-1, height);
}

std::string PaneName(int paneId)
{
  return "pane" + std::to_string(paneId);
}

}  // namespace

XtpDockingPaneManager::XtpDockingPaneManager() = default;

XtpDockingPaneManager::~XtpDockingPaneManager()
{
  Uninstall();
}

bool XtpDockingPaneManager::Install(wxWindow* frame, wxWindow* client, wxWindow* top, int theme)
{
  if (!frame || !client || m_frame)
    return false;
  m_frame = frame;
  m_theme = theme;
  // Splitters stay where they are and nothing floats: the panes are fixed at their edges.
  m_aui.SetManagedWindow(frame);
  m_aui.SetFlags(wxAUI_MGR_LIVE_RESIZE);
  // The top bar keeps the height its content asks for; left to itself the manager would take the
  // window's size at this moment, which for a bar not yet laid out is a placeholder.
  if (top) {
    const wxSize best = top->GetBestSize();
    m_aui.AddPane(top, EdgeBarInfo("top", best.GetHeight()).BestSize(best).Top());
  }
  m_aui.AddPane(client, wxAuiPaneInfo().Name("client").CenterPane().PaneBorder(false));
  m_aui.Bind(wxEVT_AUI_PANE_BUTTON, &XtpDockingPaneManager::OnPaneButton, this);
  m_aui.Update();
  return true;
}

void XtpDockingPaneManager::Uninstall()
{
  if (!m_frame)
    return;
  m_aui.UnInit();
  m_frame = nullptr;
  m_bottomBar = nullptr;
}

bool XtpDockingPaneManager::AddBottomBar(wxWindow* bar)
{
  if (!m_frame || !bar || m_bottomBar)
    return false;
  const int height = bar->GetSize().GetHeight();
  m_aui.AddPane(bar, EdgeBarInfo("bottom", height).BestSize(-1, height).Bottom().Show(bar->IsShown()));
  m_bottomBar = bar;
  m_aui.Update();
  return true;
}

void XtpDockingPaneManager::ShowBottomBar(bool show)
{
  if (!m_bottomBar)
    return;
  m_aui.GetPane(m_bottomBar).Show(show);
  // The window follows at once, so that asking it answers before the next layout.
  m_bottomBar->Show(show);
  m_aui.Update();
}

bool XtpDockingPaneManager::IsBottomBarShown() const
{
  return m_bottomBar && m_bottomBar->IsShown();
}

bool XtpDockingPaneManager::CreatePane(int paneId, XtpDockSide side, int width, const std::string& title,
                                       wxWindow* content)
{
  if (!m_frame || !content || HasPane(paneId))
    return false;
  Pane pane;
  pane.holder = new wxPanel(m_frame, wxID_ANY);
  content->Reparent(pane.holder);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(content, 1, wxEXPAND);
  pane.holder->SetSizer(sizer);
  pane.content = content;
  pane.title = title;
  pane.width = width;
  pane.side = side;
  wxAuiPaneInfo info;
  info.Name(PaneName(paneId))
      .Caption(wxString::FromUTF8(title))
      .CloseButton(false)
      .Floatable(false)
      .PinButton(true)
      .Dockable(false)
      .BestSize(width, -1)
      .MinSize(kCollapsedWidth, -1);
  if (side == XtpDockSide::Left)
    info.Left();
  else
    info.Right();
  m_aui.AddPane(pane.holder, info);
  m_panes.emplace(paneId, pane);
  return true;
}

std::string XtpDockingPaneManager::GetTitle(int paneId) const
{
  const auto found = m_panes.find(paneId);
  return found == m_panes.end() ? std::string() : found->second.title;
}

int XtpDockingPaneManager::GetWidth(int paneId) const
{
  const auto found = m_panes.find(paneId);
  return found == m_panes.end() ? 0 : found->second.width;
}

XtpDockSide XtpDockingPaneManager::GetSide(int paneId) const
{
  const auto found = m_panes.find(paneId);
  return found == m_panes.end() ? XtpDockSide::Left : found->second.side;
}

void XtpDockingPaneManager::Apply(int paneId, Pane& pane, bool shown)
{
  wxAuiPaneInfo& info = m_aui.GetPane(PaneName(paneId));
  if (!info.IsOk())
    return;
  const int width = pane.collapsed ? kCollapsedWidth : pane.width;
  pane.content->Show(!pane.collapsed);
  info.Show(shown).BestSize(width, -1);
  // Fixed to its width, so that the docked size follows the state.
  info.MinSize(width, -1).MaxSize(width, -1);
  m_aui.Update();
}

void XtpDockingPaneManager::ShowPane(int paneId)
{
  const auto found = m_panes.find(paneId);
  if (found == m_panes.end())
    return;
  found->second.collapsed = false;
  Apply(paneId, found->second, true);
}

void XtpDockingPaneManager::CollapsePane(int paneId)
{
  const auto found = m_panes.find(paneId);
  if (found == m_panes.end())
    return;
  found->second.collapsed = true;
  Apply(paneId, found->second, true);
}

void XtpDockingPaneManager::ClosePane(int paneId)
{
  const auto found = m_panes.find(paneId);
  if (found != m_panes.end())
    Apply(paneId, found->second, false);
}

bool XtpDockingPaneManager::IsClosed(int paneId) const
{
  const auto found = m_panes.find(paneId);
  if (found == m_panes.end())
    return true;
  return !const_cast<wxAuiManager&>(m_aui).GetPane(PaneName(paneId)).IsShown();
}

bool XtpDockingPaneManager::IsCollapsed(int paneId) const
{
  const auto found = m_panes.find(paneId);
  return found != m_panes.end() && found->second.collapsed;
}

void XtpDockingPaneManager::TogglePin(int paneId)
{
  const auto found = m_panes.find(paneId);
  if (found == m_panes.end())
    return;
  const bool pin = found->second.collapsed;
  if (pin)
    ShowPane(paneId);
  else
    CollapsePane(paneId);
  if (m_action)
    m_action(paneId, pin);
}

void XtpDockingPaneManager::Update()
{
  if (m_frame)
    m_aui.Update();
}

void XtpDockingPaneManager::OnPaneButton(wxAuiManagerEvent& event)
{
  // The pin button pins or collapses; no other button of a pane is offered.
  if (event.GetButton() != wxAUI_BUTTON_PIN || !event.GetPane()) {
    event.Skip();
    return;
  }
  for (const auto& [paneId, pane] : m_panes) {
    if (event.GetPane()->window == pane.holder) {
      TogglePin(paneId);
      return;
    }
  }
  event.Skip();
}
