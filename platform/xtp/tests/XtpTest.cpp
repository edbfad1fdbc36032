// The command bars over wx: the backstage's entries, the ribbon's look and the docking panes' pinned
// and collapsed states.

#include "wx/WxRuntime.h"
#include "xtp/XtpBackstageView.h"
#include "xtp/XtpDockingPaneManager.h"
#include "xtp/XtpRibbonBar.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

class XtpTest : public ::testing::Test {
protected:
  XtpTest()
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
    m_frame = new wxFrame(nullptr, wxID_ANY, "xtp", wxDefaultPosition, wxSize(800, 600));
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_commands.push_back(event.GetId()); });
  }
  ~XtpTest() override
  {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  wxFrame* m_frame;
  std::vector<int> m_commands;
};

TEST_F(XtpTest, TheBackstageListsTabsThenCommandsAndSendsWhatIsPicked)
{
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  auto* saveAs = new wxPanel(m_frame);
  auto* print = new wxPanel(m_frame);
  backstage->AddTab(saveAs, 57604, "Save As");
  backstage->AddTab(print, 821, "Print");
  backstage->AddCommand(33400, "Options");
  backstage->SetDefaultItem(0);
  EXPECT_EQ(backstage->GetEntryIds(), (std::vector<int>{57604, 821, 33400}));
  EXPECT_EQ(backstage->GetSelectedPage(), saveAs);
  EXPECT_FALSE(backstage->IsShown()) << "hidden until the system button opens it";

  backstage->SelectEntry(1);
  EXPECT_EQ(backstage->GetSelectedPage(), print);
  backstage->SelectEntry(2);
  EXPECT_EQ(m_commands, (std::vector<int>{821, 33400}));
  backstage->SelectEntry(7);
  EXPECT_EQ(m_commands.size(), 2u) << "no entry there";
}

TEST_F(XtpTest, TheSystemButtonOpensAndClosesTheBackstage)
{
  auto* ribbon = new XtpRibbonBar(m_frame, "Ribbon Bar", 12);
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  backstage->AddTab(new wxPanel(m_frame), 57604, "Save As");
  ribbon->SetBackstage(backstage);
  ribbon->SetSystemButton(40645, 1);
  ribbon->SetFontHeight(18);
  EXPECT_EQ(ribbon->GetFontHeight(), 18);
  EXPECT_FALSE(ribbon->IsDockable());

  wxCommandEvent click(wxEVT_BUTTON, ribbon->GetSystemButton()->GetId());
  click.SetEventObject(ribbon->GetSystemButton());
  ribbon->GetSystemButton()->GetEventHandler()->ProcessEvent(click);
  EXPECT_TRUE(ribbon->IsBackstageShown());
  ribbon->GetSystemButton()->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(ribbon->IsBackstageShown());
}

TEST_F(XtpTest, PanesArePinnedOrCollapsedAndReportTheUsersPin)
{
  XtpDockingPaneManager panes;
  EXPECT_FALSE(panes.CreatePane(1, XtpDockSide::Left, 100, "x", new wxPanel(m_frame))) << "not installed";
  ASSERT_TRUE(panes.Install(m_frame, new wxPanel(m_frame), nullptr, 19));
  ASSERT_TRUE(panes.CreatePane(59409, XtpDockSide::Right, 200, "Symbols", new wxPanel(m_frame)));
  EXPECT_FALSE(panes.CreatePane(59409, XtpDockSide::Right, 200, "Again", new wxPanel(m_frame)));
  EXPECT_EQ(panes.GetTitle(59409), "Symbols");
  std::vector<std::pair<int, bool>> actions;
  panes.SetPaneAction([&](int id, bool pinned) { actions.emplace_back(id, pinned); });

  panes.ClosePane(59409);
  EXPECT_TRUE(panes.IsClosed(59409));
  panes.ShowPane(59409);
  EXPECT_FALSE(panes.IsClosed(59409));
  EXPECT_FALSE(panes.IsCollapsed(59409));
  panes.TogglePin(59409);
  EXPECT_TRUE(panes.IsCollapsed(59409));
  EXPECT_FALSE(panes.IsClosed(59409)) << "a collapsed pane stays at its edge";
  panes.TogglePin(59409);
  EXPECT_FALSE(panes.IsCollapsed(59409));
  EXPECT_EQ(actions, (std::vector<std::pair<int, bool>>{{59409, false}, {59409, true}}));
  panes.Uninstall();
}

}  // namespace
