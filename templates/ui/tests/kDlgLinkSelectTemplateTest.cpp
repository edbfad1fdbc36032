/*
 * Tests the panel over a plain frame, with a state the tests can change at will and a record of
 * the menu commands that reach the frame. Make builds the panel from the current state, and the
 * tests then send it mouse, erase or message events. Commands are queued, so events are dispatched
 * before the record is checked. The last test covers the installed maker instead of the fixture's
 * own panel.
 */
#include "templates/ui/kDlgLinkSelectTemplate.h"

#include "control/ui/windows/kDrawingEditWnd.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/ui/CLinkBtn.h"
#include "templates/ui/TemplatePropertiesInstall.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/MessageEvent.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

namespace template_panel_test {

// Adding the environment from a global's initialiser puts it in place before GoogleTest starts the
// tests.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

// The window the panel lies over: its casebook's read-only flag and drawing kind come from `state`,
// and the commands it receives are counted.
class TemplatePanelTest : public ::testing::Test {
protected:
  // The notice text is set first because Create loads it by number when the casebook is read-only.
  TemplatePanelTest()
  {
    strings.Set(134, "THIS CASEBOOK IS READ ONLY!");
    parent = new wxFrame(nullptr, wxID_ANY, "drawing", wxDefaultPosition, wxSize(600, 400));
    parent->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    parent->Show();
  }
  ~TemplatePanelTest() override
  {
    // A test that deletes the window itself sets the pointer to null, so it is not destroyed again
    // here.
    if (parent != nullptr)
      parent->Destroy();
    DispatchPendingEvents();
  }

  kDlgLinkSelectTemplate& Make()
  {
    // The source reads the fixture's member at each call, so a test can change the state after
    // creation and the next erase sees it. The parent window owns the panel once it is created.
    panel = new kDlgLinkSelectTemplate([this] { return state; });
    EXPECT_TRUE(panel->Create(*parent));
    return *panel;
  }

  FakeStringTable strings;
  // A writable casebook with a drawing of scene type 3, which is not the circuit type 4, so both
  // link and hint show.
  TemplatePanelState state{false, true, 3};
  wxFrame* parent = nullptr;
  // Becomes null by itself when the panel is deleted, which lets a test see that it went.
  wxWeakRef<kDlgLinkSelectTemplate> panel;
  std::vector<int> commands;
};

TEST_F(TemplatePanelTest, AReadOnlyCasebookShowsTheNoticeWithoutLinkOrHint)
{
  // Set before Make, since link or notice is chosen once, during creation.
  state.readOnly = true;
  kDlgLinkSelectTemplate& made = Make();
  EXPECT_EQ(made.Link().GetLabel().utf8_string(), "THIS CASEBOOK IS READ ONLY!");
  EXPECT_FALSE(made.HasLink());
  EXPECT_FALSE(made.Link().GetFont().GetUnderlined());
  EXPECT_FALSE(made.Hint().IsShown());

  // A click on the notice sends nothing.
  wxMouseEvent up(wxEVT_LEFT_UP);
  made.Link().ProcessWindowEvent(up);
  DispatchPendingEvents();
  EXPECT_TRUE(commands.empty());
}

TEST_F(TemplatePanelTest, TheLinkTakesTheStaticsPlaceAndItsClickSendsEraseAndStartOverToTheWindow)
{
  kDlgLinkSelectTemplate& made = Make();
  EXPECT_FALSE(made.IsShown()) << "the window decides when the panel shows";
  EXPECT_TRUE(made.HasLink());
  EXPECT_EQ(made.Link().GetLabel().utf8_string(), "Start with a template");
  auto* link = dynamic_cast<CLinkBtn*>(&made.Link());
  ASSERT_NE(link, nullptr) << "the layout's static became the link";
  EXPECT_EQ(made.FindWindow(kDlgLinkSelectTemplate::kLinkText), link);
  EXPECT_TRUE(made.Hint().IsShown());
  EXPECT_EQ(made.Hint().GetLabel().utf8_string(), "or drag shapes to the drawing area");

  // Its first paint lets the link report clicks.
  wxBitmap picture(made.Link().GetSize());
  wxMemoryDC dc(picture);
  link->Render(dc);
  wxMouseEvent up(wxEVT_LEFT_UP);
  made.Link().ProcessWindowEvent(up);
  ASSERT_TRUE(DispatchUntil([this] { return !commands.empty(); }));
  EXPECT_EQ(commands, (std::vector<int>{Commands::kEraseAndStartOver}));

  // Another control's message is no click of the link.
  MessageEvent other(Messages::kLinkClicked, 4248, 0);
  made.ProcessWindowEvent(other);
  DispatchPendingEvents();
  EXPECT_EQ(commands.size(), 1u);
}

TEST_F(TemplatePanelTest, TheHintFollowsTheDrawingKindAtEveryEraseOverWhite)
{
  state.sceneType = kDlgLinkSelectTemplate::kCircuitScene;
  kDlgLinkSelectTemplate& made = Make();
  EXPECT_FALSE(made.Hint().IsShown()) << "a circuit diagram has no hint";

  const wxSize client = made.GetClientSize();
  ASSERT_GT(client.GetWidth(), 0);
  wxBitmap picture(client.GetWidth(), client.GetHeight(), 24);
  wxMemoryDC dc(picture);
  // The picture starts black, so a white pixel in the middle can only come from the erase handler.
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  const auto erase = [&] {
    // The event carries the memory DC, so the handler paints into the picture and not on the
    // screen.
    wxEraseEvent event(made.GetId(), &dc);
    made.ProcessWindowEvent(event);
  };
  state.sceneType = 3;
  erase();
  EXPECT_TRUE(made.Hint().IsShown());
  wxColour pixel;
  ASSERT_TRUE(dc.GetPixel(client.GetWidth() / 2, client.GetHeight() / 2, &pixel));
  EXPECT_EQ(pixel, *wxWHITE);

  state.readOnly = true;
  erase();
  EXPECT_FALSE(made.Hint().IsShown()) << "the casebook became read-only";
  // This state would show the hint at creation. UpdateHint changes nothing without a drawing, so
  // the hint stays hidden from the read-only step before.
  state = {false, false, kDlgLinkSelectTemplate::kCircuitScene};
  erase();
  EXPECT_FALSE(made.Hint().IsShown()) << "without a drawing the hint stays as it was";
}

TEST_F(TemplatePanelTest, TheWindowPlacesThePanelByItsSize)
{
  kDlgLinkSelectTemplate& made = Make();
  // The calls go through the interface, as an edit window would make them.
  ITemplatePanel& seen = made;
  const SIZE size = seen.Qry_Size();
  EXPECT_EQ(size.cx, made.GetSize().GetWidth());
  EXPECT_EQ(size.cy, made.GetSize().GetHeight());
  EXPECT_GT(size.cx, size.cy);
  seen.Move(40, 30);
  EXPECT_EQ(made.GetPosition(), wxPoint(40, 30));
  EXPECT_TRUE(seen.Show(true));
  EXPECT_TRUE(seen.IsShown());
}

TEST_F(TemplatePanelTest, ThePanelGoesWithItsWindowAndAClickWhileTheWindowGoesDoesNothing)
{
  kDlgLinkSelectTemplate& made = Make();
  // Destroy events of child windows can travel up to the parent, so the handler acts only on the
  // frame's own. At that moment the frame counts as being deleted, and the panel must drop the
  // click.
  parent->Bind(wxEVT_DESTROY, [this, &made](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == parent) {
      MessageEvent click(Messages::kLinkClicked, kDlgLinkSelectTemplate::kLinkText, 0);
      made.ProcessWindowEvent(click);
      // Whatever the click queued would run now, while the window is still there.
      parent->GetEventHandler()->ProcessPendingEvents();
    }
    event.Skip();
  });
  // Deleted directly, as Destroy could put it off and the checks below need the window gone at
  // once.
  delete parent;
  parent = nullptr;
  EXPECT_FALSE(panel) << "the panel is deleted with its window";
  EXPECT_TRUE(commands.empty());
}

TEST(TemplatePanelInstallTest, StartUpGivesEditWindowsThePanel)
{
  // The maker is global, so the former one is kept and put back at the end for other tests.
  const TemplatePanelMaker before = GetTemplatePanelMaker();
  InstallTemplatePanel();
  EXPECT_TRUE(IsTemplatePanelInstalled());
  // Over a window that is no edit window the panel reads no casebook and no drawing.
  auto* frame = new wxFrame(nullptr, wxID_ANY, "other");
  ITemplatePanel* made = GetTemplatePanelMaker()(*frame);
  ASSERT_NE(made, nullptr);
  auto* window = dynamic_cast<kDlgLinkSelectTemplate*>(made);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->HasLink());
  // With the default state there is no drawing, and creation then shows the hint whatever the
  // scene type.
  EXPECT_TRUE(window->Hint().IsShown());
  frame->Destroy();
  DispatchPendingEvents();
  SetTemplatePanelMaker(before);
  EXPECT_FALSE(IsTemplatePanelInstalled());
}

}  // namespace
}  // namespace template_panel_test
