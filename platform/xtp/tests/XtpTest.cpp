// The command bars over wx: the backstage's entries, the ribbon's look and the docking panes' pinned
// and collapsed states.

#include "wx/WxRuntime.h"
#include "xtp/XtpBackstageView.h"
#include "xtp/XtpDockingPaneManager.h"
#include "xtp/XtpRibbonBar.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace {

// The frame owns, directly or through a child window, the windows the tests create with `new`, so
// a test leaves them alone and they go when the frame is destroyed. It stays hidden unless a test
// shows it, which the tests that depend on keyboard focus do.
class XtpTest : public ::testing::Test {
protected:
  // The wx runtime has to be up before the first window is made. The check is an EXPECT because
  // gtest's ASSERT macros return from the enclosing function, which does not compile in a
  // constructor.
  XtpTest()
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
    m_frame = new wxFrame(nullptr, wxID_ANY, "xtp", wxDefaultPosition, wxSize(800, 600));
    // Command events that reach the frame are kept by id, so m_commands tells which commands ran
    // and in what order; a test that expects none checks that it is empty.
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_commands.push_back(event.GetId()); });
  }
  ~XtpTest() override
  {
    // Destroy() on a top-level window only queues it for deletion. The idle pass then deletes it,
    // so that one test's frame and its children do not linger into the next test.
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  wxFrame* m_frame;
  std::vector<int> m_commands;
};

// Entries are addressed by position in the order they were added, tabs and commands counted
// together: Save As is 0, Print 1 and Options 2. The ids passed to AddTab and AddCommand come back
// from GetEntryIds and, for a command, in the event the frame receives.
TEST_F(XtpTest, TheBackstageListsTabsThenCommandsAndSendsOnlyTheCommands)
{
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  auto* saveAs = new wxPanel(m_frame);
  auto* print = new wxPanel(m_frame);
  backstage->AddTab(saveAs, 57604, "Save As");
  backstage->AddTab(print, 821, "Print");
  backstage->AddCommand(33400, "Options");
  backstage->SetDefaultItem(0);
  EXPECT_EQ(backstage->GetEntryIds(), (std::vector<int>{57604, 821, 33400}));
  EXPECT_EQ(backstage->GetSelectedPage(), nullptr) << "nothing shown before the view opens";
  EXPECT_FALSE(backstage->IsShown()) << "hidden until the system button opens it";
  // No ribbon is involved here, so the test makes the call that XtpRibbonBar::ShowBackstage would
  // otherwise make when it opens the view.
  backstage->SelectDefaultEntry();
  EXPECT_EQ(backstage->GetSelectedPage(), saveAs);

  backstage->SelectEntry(1);
  EXPECT_EQ(backstage->GetSelectedPage(), print);
  backstage->SelectEntry(2);
  EXPECT_EQ(backstage->GetSelectedPage(), print) << "a command shows no page";
  EXPECT_EQ(m_commands, (std::vector<int>{33400})) << "a tab only shows its page";
  // Position 7 lies past the last entry, 2, and must be ignored. The count stays at the one
  // command already sent.
  backstage->SelectEntry(7);
  EXPECT_EQ(m_commands.size(), 1u) << "no entry there";
}

// Records the activations a page window is told of, and refuses them when asked to.
class ActivationLog {
public:
  ActivationLog(wxWindow* page, const char* name, std::vector<std::string>& log) : m_log(log)
  {
    // The handler reads `refuse` through `this` at each event, so a test can flip the flag between
    // two selections. The entry is logged before the refusal, which means a refused activation
    // still appears in the log.
    page->Bind(EVT_XTP_BACKSTAGE_PAGE, [this, name](XtpBackstagePageEvent& event) {
      m_log.push_back(std::string(event.IsActivating() ? "+" : "-") + name);
      if (refuse)
        event.Refuse();
    });
  }
  bool refuse = false;

private:
  std::vector<std::string>& m_log;
};

// A switch is asked in two steps, first the old page to leave and then the new one to enter, and
// either may refuse. A refusal in the first step keeps the old page; a refusal in the second
// leaves no page at all, because the old one has already let go.
TEST_F(XtpTest, SwitchingTabsTellsTheOldPageThenTheNewOne)
{
  auto* ribbon = new XtpRibbonBar(m_frame, "Ribbon Bar", 12);
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  auto* saveAs = new wxPanel(m_frame);
  auto* print = new wxPanel(m_frame);
  std::vector<std::string> log;
  ActivationLog saveAsLog(saveAs, "save as", log);
  ActivationLog printLog(print, "print", log);
  backstage->AddTab(saveAs, 57604, "Save As");
  backstage->AddTab(print, 821, "Print");
  // Without this call ShowBackstage returns at once, since the ribbon has no view to show.
  ribbon->SetBackstage(backstage);

  // Opening selects the default entry, which accounts for the first "+save as" in the log before
  // any explicit selection.
  ribbon->ShowBackstage(true);
  backstage->SelectEntry(1);
  backstage->SelectEntry(1);
  EXPECT_EQ(log, (std::vector<std::string>{"+save as", "-save as", "+print"})) << "the same tab twice: once";
  printLog.refuse = true;
  backstage->SelectEntry(0);
  EXPECT_EQ(backstage->GetSelectedPage(), print) << "a page that will not let go stays";
  printLog.refuse = false;
  saveAsLog.refuse = true;
  // The refused attempt above has logged its own "-print", so the log is emptied to leave just the
  // two events of the next switch.
  log.clear();
  backstage->SelectEntry(0);
  EXPECT_EQ(log, (std::vector<std::string>{"-print", "+save as"}));
  EXPECT_EQ(backstage->GetSelectedPage(), nullptr) << "a page that refuses is not shown";
  saveAsLog.refuse = false;
  // No page is current at this point, so Print is entered without another page being asked to
  // leave. Clearing the log afterwards isolates what closing the view sends.
  backstage->SelectEntry(1);
  log.clear();
  ribbon->ShowBackstage(false);
  EXPECT_EQ(log, (std::vector<std::string>{"-print"})) << "closing the view leaves the page";
}

// The frame's update-UI handler decides whether an entry is enabled. The test covers an id the
// handler rules on, ids it skips, and a rule that changes while the view exists.
TEST_F(XtpTest, TheEntriesFollowTheFramesCommandStates)
{
  bool writable = false;
  // Skip() marks the event as not handled, so ids other than 57604 reach the view without an
  // answer and must count as enabled.
  m_frame->Bind(wxEVT_UPDATE_UI, [&writable](wxUpdateUIEvent& event) {
    if (event.GetId() == 57604)
      event.Enable(writable);
    else
      event.Skip();
  });
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  auto* saveAs = new wxPanel(m_frame);
  auto* print = new wxPanel(m_frame);
  backstage->AddTab(saveAs, 57604, "Save As");
  backstage->AddTab(print, 821, "Print");
  backstage->AddCommand(33400, "Options");
  backstage->UpdateEntryStates();
  EXPECT_FALSE(backstage->IsEntryEnabled(0));
  EXPECT_TRUE(backstage->IsEntryEnabled(1)) << "no rule: enabled";
  EXPECT_TRUE(backstage->IsEntryEnabled(2));
  // Entry 0 would be the default but is disabled, so the choice moves on to entry 1, Print.
  backstage->SelectDefaultEntry();
  EXPECT_EQ(backstage->GetSelectedPage(), print) << "the disabled default gives way to the first enabled tab";
  backstage->SelectEntry(0);
  EXPECT_EQ(backstage->GetSelectedPage(), print) << "a disabled tab cannot be picked";
  writable = true;
  // Changing `writable` only changes the handler's answer; the view has to ask again before entry
  // 0 can be picked.
  backstage->UpdateEntryStates();
  EXPECT_TRUE(backstage->IsEntryEnabled(0));
  backstage->SelectEntry(0);
  EXPECT_EQ(backstage->GetSelectedPage(), saveAs);
}

// Only a press and a release over the same entry count as a click. The ribbon is needed for the
// last step, because SetBackstage installs the close handler through which the view is hidden.
TEST_F(XtpTest, TheColumnActsOnAReleaseOverTheEntryPressed)
{
  auto* ribbon = new XtpRibbonBar(m_frame, "Ribbon Bar", 12);
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  backstage->AddTab(new wxPanel(m_frame), 57604, "Save As");
  backstage->AddCommand(33400, "Options");
  ribbon->SetBackstage(backstage);
  ribbon->ShowBackstage(true);
  // The events go straight to the column's handler with a chosen position, so no real pointer or
  // visible window is needed.
  const auto mouse = [backstage](wxEventType type, wxPoint point) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    backstage->OnColumnMouse(event);
  };
  // Entry 1 is Options, as Save As is entry 0. The 10-pixel offset keeps the point inside the
  // entry rather than on its corner.
  const wxPoint options = backstage->EntryRect(1).GetPosition() + wxPoint(10, 10);
  EXPECT_EQ(backstage->EntryAt(options), 1);
  EXPECT_EQ(backstage->EntryAt(wxPoint(10, 10)), XtpBackstageView::kBackButton);
  // There are two entries, so position 2 is the place just after the last one, where a hit test
  // must find nothing.
  EXPECT_EQ(backstage->EntryAt(backstage->EntryRect(2).GetPosition()), XtpBackstageView::kNoEntry);

  mouse(wxEVT_MOTION, options);
  EXPECT_EQ(backstage->GetHotEntry(), 1);
  mouse(wxEVT_LEFT_DOWN, options);
  // The press was on Options and the release is on Save As: the command must not run, and the
  // pending press must not spoil the full click that follows.
  mouse(wxEVT_LEFT_UP, backstage->EntryRect(0).GetPosition());
  EXPECT_TRUE(m_commands.empty()) << "released elsewhere";
  mouse(wxEVT_LEFT_DOWN, options);
  mouse(wxEVT_LEFT_UP, options);
  EXPECT_EQ(m_commands, (std::vector<int>{33400}));
  mouse(wxEVT_LEAVE_WINDOW, wxPoint(-1, -1));
  EXPECT_EQ(backstage->GetHotEntry(), XtpBackstageView::kNoEntry);

  mouse(wxEVT_LEFT_DOWN, wxPoint(10, 10));
  mouse(wxEVT_LEFT_UP, wxPoint(10, 10));
  EXPECT_FALSE(ribbon->IsBackstageShown()) << "the back button closes the view";
}

// The entries are Save As 0, Export 1 (disabled), Print 2, Options 3 (a command) and Help 4, so
// the arrow keys may stop at 0, 2 and 4 only.
TEST_F(XtpTest, UpAndDownInTheColumnMoveFromTabToTabPassingOverDisabledTabsAndCommands)
{
  m_frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) {
    if (event.GetId() == 8068)
      event.Enable(false);
    else
      event.Skip();
  });
  auto* ribbon = new XtpRibbonBar(m_frame, "Ribbon Bar", 12);
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  auto* saveAs = new wxPanel(m_frame);
  auto* print = new wxPanel(m_frame);
  auto* help = new wxPanel(m_frame);
  backstage->AddTab(saveAs, 57604, "Save As");
  backstage->AddTab(new wxPanel(m_frame), 8068, "Export");
  backstage->AddTab(print, 821, "Print");
  backstage->AddCommand(33400, "Options");
  backstage->AddTab(help, 8914, "Help");
  ribbon->SetBackstage(backstage);
  m_frame->Show();
  ribbon->ShowBackstage(true);
  wxTheApp->ProcessIdle();
  const auto press = [backstage](int key) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetEventObject(backstage->GetColumn());
    backstage->GetColumn()->ProcessWindowEvent(event);
  };
  // The steps build on each other: each key starts from the page the previous step left, so their
  // order matters. The positions run 0, 2, 4, 4, 2, 0.
  const struct {
    const char* name;
    int key;
    wxWindow* shown;
  } steps[] = {
      {"up at the first tab stays", WXK_UP, saveAs},
      {"down passes over the disabled Export", WXK_DOWN, print},
      {"down passes over the Options command", WXK_DOWN, help},
      {"down at the last tab stays", WXK_DOWN, help},
      {"up comes back", WXK_UP, print},
      {"up again", WXK_UP, saveAs},
  };
  // The table is only meaningful from Save As, so a different starting page stops the test here.
  ASSERT_EQ(backstage->GetSelectedPage(), saveAs);
  for (const auto& step : steps) {
    press(step.key);
    EXPECT_EQ(backstage->GetSelectedPage(), step.shown) << step.name;
  }
  EXPECT_TRUE(m_commands.empty()) << "no key runs a command";
}

// Another window holds the focus first, so the check shows that opening the view moves it. The
// frame must be visible for its children to take the keyboard focus.
TEST_F(XtpTest, OpeningTheBackstageGivesItsColumnTheFocus)
{
  auto* ribbon = new XtpRibbonBar(m_frame, "Ribbon Bar", 12);
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  backstage->AddTab(new wxPanel(m_frame), 57604, "Save As");
  ribbon->SetBackstage(backstage);
  auto* editor = new wxPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(200, 200), wxWANTS_CHARS);
  m_frame->Show();
  editor->SetFocus();
  ribbon->ShowBackstage(true);
  // An idle pass runs before the check, so focus work put off until then is done as well.
  wxTheApp->ProcessIdle();
  EXPECT_EQ(wxWindow::FindFocus(), backstage->GetColumn())
      << "the keys go to the column, not to the window under the view";
}

// Escape and CloseBackstage both end in the handler that SetBackstage installed, which calls
// ShowBackstage(false). The view is opened again in between because the first close has already
// hidden it.
TEST_F(XtpTest, EscapeAndThePagesCloseTheBackstage)
{
  auto* ribbon = new XtpRibbonBar(m_frame, "Ribbon Bar", 12);
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  backstage->AddTab(new wxPanel(m_frame), 57604, "Save As");
  ribbon->SetBackstage(backstage);
  ribbon->ShowBackstage(true);
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  backstage->ProcessWindowEvent(escape);
  EXPECT_FALSE(ribbon->IsBackstageShown());
  ribbon->ShowBackstage(true);
  backstage->CloseBackstage();
  EXPECT_FALSE(ribbon->IsBackstageShown());
}

TEST_F(XtpTest, TheSystemButtonOpensAndClosesTheBackstage)
{
  auto* ribbon = new XtpRibbonBar(m_frame, "Ribbon Bar", 12);
  auto* backstage = new XtpBackstageView(m_frame, 12, true);
  auto* saveAs = new wxPanel(m_frame);
  backstage->AddTab(saveAs, 57604, "Save As");
  ribbon->SetBackstage(backstage);
  // The id and style are only stored by the ribbon. The click below toggles the view whatever they
  // are.
  ribbon->SetSystemButton(40645, 1);
  ribbon->SetFontHeight(18);
  EXPECT_EQ(ribbon->GetFontHeight(), 18);
  EXPECT_FALSE(ribbon->IsDockable());

  // The button's handler processes a made-up click synchronously, so the result can be checked on
  // the next line. The same event serves twice: the first time it opens the view and the second
  // time it closes it.
  wxCommandEvent click(wxEVT_BUTTON, ribbon->GetSystemButton()->GetId());
  click.SetEventObject(ribbon->GetSystemButton());
  ribbon->GetSystemButton()->GetEventHandler()->ProcessEvent(click);
  EXPECT_TRUE(ribbon->IsBackstageShown());
  EXPECT_EQ(backstage->GetSelectedPage(), saveAs) << "opening shows the default tab";
  ribbon->GetSystemButton()->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(ribbon->IsBackstageShown());
}

// Closed and collapsed are separate states: a collapsed pane is still shown at its edge, so
// IsClosed is false for it.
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
  // ClosePane and ShowPane changed the pane too but left no entry. Only the two TogglePin calls
  // are reported, first the collapse (false), then the pin (true).
  EXPECT_EQ(actions, (std::vector<std::pair<int, bool>>{{59409, false}, {59409, true}}));
  panes.Uninstall();
}

// Checks the stacking of the frame's parts: the top bar, then the client beside the side pane,
// then the bottom bar.
TEST_F(XtpTest, TheTopAndBottomBarsRunAlongTheFramesWholeWidthAtTheirOwnHeights)
{
  XtpDockingPaneManager panes;
  // A bar whose content asks for 90 pixels, not yet laid out, as a ribbon is when the frame docks it.
  auto* top = new wxPanel(m_frame);
  auto* topSizer = new wxBoxSizer(wxVERTICAL);
  topSizer->Add(new wxPanel(top, wxID_ANY, wxDefaultPosition, wxSize(50, 90)), 0, wxEXPAND);
  top->SetSizer(topSizer);
  auto* bottom = new wxPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(300, 60));
  bottom->Hide();
  EXPECT_FALSE(panes.AddBottomBar(bottom)) << "not installed";
  auto* client = new wxPanel(m_frame);
  ASSERT_TRUE(panes.Install(m_frame, client, top, 19));
  auto* symbols = new wxPanel(m_frame);
  ASSERT_TRUE(panes.CreatePane(59409, XtpDockSide::Right, 200, "Symbols", symbols));
  ASSERT_TRUE(panes.AddBottomBar(bottom));
  EXPECT_FALSE(panes.AddBottomBar(new wxPanel(m_frame))) << "one bottom bar";
  EXPECT_FALSE(panes.IsBottomBarShown()) << "hidden as it was added";

  panes.ShowBottomBar(true);
  // The frame's 800 by 600 includes its borders and caption, so the expected positions are worked
  // out from the client area.
  const wxSize frame = m_frame->GetClientSize();
  EXPECT_TRUE(panes.IsBottomBarShown());
  EXPECT_EQ(top->GetSize().y, 90);
  EXPECT_EQ(bottom->GetRect().GetTop(), frame.y - 60);
  EXPECT_EQ(bottom->GetSize().y, 60);
  // Both run below and above the side pane, to the frame's edge but for the manager's one-pixel border.
  const wxRect side = symbols->GetParent()->GetRect();
  // The content was created as a child of the frame, but its parent is now the pane's holder, and
  // the holder's rectangle is what is compared with the bars.
  EXPECT_GT(side.GetTop(), top->GetRect().GetBottom());
  EXPECT_LT(side.GetBottom(), bottom->GetRect().GetTop());
  EXPECT_GE(top->GetRect().GetRight(), side.GetRight());
  EXPECT_GE(bottom->GetRect().GetRight(), side.GetRight());
  EXPECT_EQ(client->GetRect().GetTop(), 90);
  // GetBottom() is the last row inside a rectangle, hence the extra 1. In a client area 500 high
  // the bar starts at row 440 and the client ends at 439; once the bar is hidden the client ends
  // at 499.
  EXPECT_EQ(client->GetRect().GetBottom(), frame.y - 60 - 1);

  panes.ShowBottomBar(false);
  EXPECT_FALSE(bottom->IsShown());
  EXPECT_EQ(client->GetRect().GetBottom(), frame.y - 1) << "the views take the bar's place";
  panes.Uninstall();
}

}  // namespace
