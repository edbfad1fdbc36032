/*
 * Checks a tab control that places the controls added to it, shows them page by page, moves the
 * focus with the arrow keys and reports push buttons to its owner. TabPlacement works out
 * positions from a cursor, the edges of the control added last, and the tab control updates that
 * cursor with each placement the tests follow. TabFixture gives texts a fixed size, so positions
 * can be stated as numbers, and records messages to the owner and keys that get past the tabs. The
 * last test covers the two lists of kMapOptionsTabCtrl.
 */
#include "ui/controls/kTabCtrl.h"

#include "core/commands/WindowMessages.h"
#include "tests/support/DispatchUntil.h"
#include "ui/controls/TabPlacement.h"
#include "ui/controls/kMapOptionsTabCtrl.h"
#include "wx/MessageEvent.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace tab_ctrl_test {

using tab_placement::Cursor;

TEST(TabPlacement, PlacesByTheFlags)
{
  const Cursor last{100, 80, 30, 70};  // bottom, right, left, top
  const wxRect client(0, 0, 400, 300);
  // The top four bits choose the reference edges: 0x80000000 the last bottom, 0x10000000 the last
  // top, 0x40000000 the last right and 0x20000000 the last left. Without them x starts at 10 and y
  // at 30. dx and dy are then added, so 0xA0000000 with dy 5 gives x = 30 and y = 100 + 5.
  struct Case {
    const char* name;
    std::uint32_t flags;
    int dx;
    int dy;
    wxPoint expected;
  } const cases[] = {
      {"no flags: below the strip, indented", 0, 10, 15, {20, 45}},
      {"below the last control", 0x80000000, 0, 5, {10, 105}},
      {"below the last control at its left", 0xA0000000, 0, 5, {30, 105}},
      {"after the last right", 0x40000000, 6, 0, {86, 30}},
      {"after the last right at its top", 0x50000000, 6, 0, {86, 70}},
      {"the last left wins over the last right", 0x60000000, 0, 0, {30, 30}},
      {"the last top wins over the last bottom", 0x90000000, 0, 0, {10, 70}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tab_placement::PlaceAt(last, client, c.flags, c.dx, c.dy), c.expected) << c.name;
  }
  // A push button goes 5 right of the last control and 1 above its top: 80 + 5 and 70 - 1.
  EXPECT_EQ(tab_placement::PushButtonAt(last), wxPoint(85, 69));
  // A group box starts 10 below the last bottom, at 110, whatever the last left and right are.
  EXPECT_EQ(tab_placement::GroupBoxAt(last, client), wxRect(20, 110, 165, 80));
}

using Sent = std::tuple<UINT, WPARAM, LPARAM>;

// A tab control of 400 by 300 pixels on a panel that records the messages it receives. Texts measure
// 7 pixels a character, 13 high in the control font and 15 in the default font.
template <class TabControl>
class TabFixture : public ::testing::Test {
protected:
  TabFixture() : m_frame(new wxFrame(nullptr, wxID_ANY, "tabs", wxDefaultPosition, wxSize(500, 400)))
  {
    m_owner = new wxPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(480, 380));
    m_owner->Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      m_sent.emplace_back(event.Message(), event.WParam(), event.LParam());
    });
    // The handler does not skip the event, so it ends here. The count tells which keys the tab
    // control let through.
    m_frame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent&) { ++m_frameKeys; });
    m_tabs = new TabControl(m_owner, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    // Set before any control is added, so that no position depends on the fonts of the platform.
    m_tabs->SetTextMeasure([](const wxString& text, kTabCtrl::MeasureFont font) {
      return wxSize(7 * static_cast<int>(text.length()), font == kTabCtrl::MeasureFont::kControl ? 13 : 15);
    });
    for (const char* title : {"General", "Keys", "Layers"}) {
      m_tabs->InsertItem(title);
    }
    m_tabs->Initialise();
    m_frame->Show();
  }
  ~TabFixture() override { m_frame->Destroy(); }

  // Hands the event straight to the window and then dispatches what is pending, so that a message
  // queued by a handler has arrived when the test compares.
  void Key(wxWindow* window, wxEventType type, int key)
  {
    wxKeyEvent press(type);
    press.m_keyCode = key;
    press.SetEventObject(window);
    window->ProcessWindowEvent(press);
    DispatchPendingEvents();
  }

  // Sends only the release, without a press before it. The position is relative to the window
  // itself.
  void Release(wxWindow* window, const wxPoint& at)
  {
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(at);
    release.SetEventObject(window);
    window->ProcessWindowEvent(release);
    DispatchPendingEvents();
  }

  wxFrame* m_frame;
  wxPanel* m_owner = nullptr;
  TabControl* m_tabs = nullptr;
  std::vector<Sent> m_sent;
  int m_frameKeys = 0;
};

using TabCtrlTest = TabFixture<kTabCtrl>;

TEST_F(TabCtrlTest, ControlsGoWhereTheirFlagsSay)
{
  wxWindow* label = m_tabs->AddLabel("Server", 10, 0, 0, 10, 15);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetRect(), wxRect(20, 45, 42, 19)) << "measured in the default font, 4 higher";
  // Six characters make 42 wide, and 15 + 4 make 19 high. The cursor is then bottom 45 + 19 = 64,
  // right 20 + 42 = 62, left 20 and top 45.
  EXPECT_EQ(m_tabs->Qry_Cursor(), (Cursor{64, 62, 20, 45}));

  wxWindow* button = m_tabs->AddPushButton("Test", 11, 0);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetRect(), wxRect(67, 44, 100, 23)) << "5 right of the label, 1 higher";

  // The button ends at 44 + 23 = 67 and its left is 62 + 5, also 67. The edit therefore starts at
  // y = 67 + 4 = 71 and counts as 20 high, which puts the bottom at 91.
  auto* edit = dynamic_cast<wxTextCtrl*>(m_tabs->AddEdit(12, 0, 0xA0000000, 0, 4, 150));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(m_tabs->Qry_Cursor(), (Cursor{67 + 4 + 20, 67 + 150, 67, 67 + 4})) << "below the button at its left";

  // 91 + 6 = 97 is the top. The text is measured in the control font here, so the height is 13 + 4
  // = 17 and the bottom 114.
  wxWindow* check = m_tabs->AddCheckBox(true, "Labels", 13, 0, 0x80000000, 0, 6);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(m_tabs->Qry_Cursor(), (Cursor{97 + 17, 10 + 42 + 16, 10, 97})) << "text + 16 wide, + 4 high";
  EXPECT_TRUE(dynamic_cast<wxCheckBox*>(check)->GetValue());

  ASSERT_NE(m_tabs->AddComboBox(14, 0, 0x80000000, 0, 3, 120), nullptr);
  EXPECT_EQ(m_tabs->Qry_Cursor(), (Cursor{117 + 20, 130, 10, 117})) << "a combo counts 20 high";

  wxWindow* group = m_tabs->AddGroupBox("Proxy");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetId(), kTabCtrl::kGroupBoxId);
  // The combo's bottom is 117 + 20 = 137, and the group box starts 10 below it.
  EXPECT_EQ(group->GetRect(), wxRect(20, 147, 165, 80));
}

TEST_F(TabCtrlTest, EditsTakeAtMost260Characters)
{
  auto* edit = dynamic_cast<wxTextCtrl*>(m_tabs->AddEdit(12, 0, 0, 0, 0, 150));
  ASSERT_NE(edit, nullptr);
  // The text goes in one character at a time, as typing would; the last 10 must be dropped.
  for (int typed = 0; typed < 270; ++typed) {
    edit->WriteText("k");
  }
  EXPECT_EQ(edit->GetValue().length(), 260u);
}

TEST_F(TabCtrlTest, PagesShowOnlyTheirControls)
{
  wxWindow* first = m_tabs->AddCheckBox(false, "Cache", 20, 0, 0, 0, 0);
  wxWindow* second = m_tabs->AddEdit(21, 1, 0, 0, 0, 100);
  wxWindow* third = m_tabs->AddLabel("Layer", 22, 2, 0, 0, 0);
  m_tabs->SelectPage(1);
  wxWindow* radio = m_tabs->AddRadioButton(true, "Online", 23, 0, 0, 30);
  m_tabs->AddGroupBox("Offline");
  // AddGroupBox takes no id, so the box is found by the fixed one that group boxes get.
  wxWindow* group = m_tabs->FindWindow(kTabCtrl::kGroupBoxId);
  EXPECT_TRUE(radio->IsShown()) << "radio buttons show when added on any page";
  EXPECT_TRUE(group->IsShown()) << "group boxes show when added on any page";

  // The rows follow on from page 1 and go both forward and back, so a switch has to hide the old
  // page's control as well as show the new one's.
  struct Case {
    const char* name;
    int page;
    bool first, second, third;
  } const cases[] = {
      {"page 2", 2, false, false, true},
      {"back to page 0", 0, true, false, false},
      {"page 1", 1, false, true, false},
  };
  for (const Case& c : cases) {
    m_tabs->SelectPage(c.page);
    EXPECT_EQ(m_tabs->Qry_CurrentPage(), c.page) << c.name;
    EXPECT_EQ(m_tabs->GetCurSel(), c.page) << c.name;
    EXPECT_EQ(first->IsShown(), c.first) << c.name;
    EXPECT_EQ(second->IsShown(), c.second) << c.name;
    EXPECT_EQ(third->IsShown(), c.third) << c.name;
  }
}

// Page 0 holds a label and a check box; page 1 a label, an edit, a check box, a label and a push
// button; page 2 an edit.
class TabKeysTest : public TabCtrlTest {
protected:
  // Focus indexes count the controls in the order they are added here, over all pages and from 0:
  // the edit of page 1 is 3, its check box 4, its second label 5 and the button 6. Adding or
  // moving a line changes the numbers the tests expect. Page 1 is selected before the edit takes
  // the focus, since a hidden control cannot hold it.
  TabKeysTest()
  {
    m_tabs->AddLabel("Cache", 30, 0, 0, 0, 0);
    m_tabs->AddCheckBox(false, "Use cache", 31, 0, 0x80000000, 0, 0);
    m_tabs->AddLabel("Key", 32, 1, 0, 0, 0);
    m_edit = m_tabs->AddEdit(33, 1, 0x40000000, 0, 0, 100);
    m_check = m_tabs->AddCheckBox(false, "Remember", 34, 1, 0x80000000, 0, 0);
    m_tabs->AddLabel("Account", 35, 1, 0x80000000, 0, 0);
    m_button = m_tabs->AddPushButton("Register", 36, 1);
    m_tabs->AddEdit(37, 2, 0, 0, 0, 100);
    m_tabs->SelectPage(1);
    m_edit->SetFocus();
  }

  wxWindow* m_edit = nullptr;
  wxWindow* m_check = nullptr;
  wxWindow* m_button = nullptr;
};

TEST_F(TabKeysTest, UpAndDownWalkTheFocusablesOfThePage)
{
  // The steps build on each other: the index left by one is where the next starts.
  struct Step {
    const char* name;
    int key;
    int focusIndex;
  } const steps[] = {
      {"Down reaches the page's first focusable", WXK_DOWN, 3},
      {"Down skips nothing focusable", WXK_DOWN, 4},
      {"Down skips the label", WXK_DOWN, 6},
      {"Down stays on the last, not the next page's edit", WXK_DOWN, 6},
      {"Up skips the label back", WXK_UP, 4},
      {"Up", WXK_UP, 3},
      {"Up stays: the rest is a label and the other page", WXK_UP, 3},
  };
  for (const Step& step : steps) {
    // Keys go to the window that has the focus, as real ones would, or to the edit when no window
    // reports it.
    Key(wxWindow::FindFocus() != nullptr ? wxWindow::FindFocus() : m_edit, wxEVT_CHAR_HOOK, step.key);
    EXPECT_EQ(m_tabs->Qry_FocusIndex(), step.focusIndex) << step.name;
  }
  // The focus itself may change later than the index, so the test waits for it for up to two
  // seconds.
  EXPECT_TRUE(DispatchUntil([&] { return wxWindow::FindFocus() == m_edit; }, std::chrono::seconds(2)));
  EXPECT_EQ(m_frameKeys, 0) << "the arrows stop at the tab control";
}

TEST_F(TabKeysTest, TabLeftAndRightForgetTheFocusIndexAndPassOn)
{
  // Down takes the index from -1 to 3 in every round, which works only because the key of the
  // round before has reset it.
  for (const int key : {WXK_TAB, WXK_LEFT, WXK_RIGHT}) {
    Key(m_edit, wxEVT_CHAR_HOOK, WXK_DOWN);
    ASSERT_EQ(m_tabs->Qry_FocusIndex(), 3);
    Key(m_edit, wxEVT_CHAR_HOOK, key);
    EXPECT_EQ(m_tabs->Qry_FocusIndex(), -1) << key;
  }
  // Three keys passed on, one a round; the Downs did not reach the frame.
  EXPECT_EQ(m_frameKeys, 3);
}

TEST_F(TabKeysTest, EscapeIsSwallowed)
{
  Key(m_edit, wxEVT_CHAR_HOOK, WXK_ESCAPE);
  EXPECT_EQ(m_frameKeys, 0);
}

TEST_F(TabKeysTest, ReleasesOverPushButtonsReachTheParent)
{
  // The button is 100 by 23 pixels, so x = 10 is inside, x = 120 beyond its right side and x = 0
  // on its border, which does not count as inside.
  struct Case {
    const char* name;
    bool check;
    wxPoint at;
    bool reported;
  } const cases[] = {
      {"released inside the button", false, {10, 5}, true},
      {"released outside after pressing on it", false, {120, 5}, false},
      {"released on the button's edge", false, {0, 5}, false},
      {"released inside a check box", true, {5, 5}, false},
  };
  for (const Case& c : cases) {
    m_sent.clear();
    Release(c.check ? m_check : m_button, c.at);
    const std::vector<Sent> expected =
        c.reported ? std::vector<Sent>{{Messages::kTabButtonPressed, 36, 0}} : std::vector<Sent>{};
    EXPECT_EQ(m_sent, expected) << c.name;
  }
}

TEST_F(TabKeysTest, TheSpaceBarOnAPushButtonReachesTheParent)
{
  // Of the three key releases only the first is reported: the second is not on a push button and
  // the third is not the space bar. 36 is the button's id.
  Key(m_button, wxEVT_KEY_UP, WXK_SPACE);
  Key(m_check, wxEVT_KEY_UP, WXK_SPACE);
  Key(m_button, wxEVT_KEY_UP, 'A');
  EXPECT_EQ(m_sent, (std::vector<Sent>{{Messages::kTabButtonPressed, 36, 0}}));
}

using MapOptionsTabCtrlTest = TabFixture<kMapOptionsTabCtrl>;

TEST_F(MapOptionsTabCtrlTest, TheTwoListsReportTheirSelection)
{
  struct Case {
    const char* name;
    int id;
    std::vector<Sent> sent;
  } const cases[] = {
      {"the service list", kMapOptionsTabCtrl::kServiceList, {{Messages::kMapServiceChanged, 0, 0}}},
      {"the layer list", kMapOptionsTabCtrl::kLayerList, {{Messages::kMapLayerChanged, 0, 0}}},
      {"another list", 26, {}},
  };
  for (const Case& c : cases) {
    wxWindow* list = m_tabs->AddComboBox(c.id, 0, 0x80000000, 0, 0, 100);
    ASSERT_NE(list, nullptr) << c.name;
    // Cleared after the list is added, so that only the selection event below can leave a message.
    m_sent.clear();
    wxCommandEvent changed(wxEVT_CHOICE, c.id);
    changed.SetEventObject(list);
    // No pending events are dispatched after this, so the message has to reach the owner while the
    // event is being handled.
    list->ProcessWindowEvent(changed);
    EXPECT_EQ(m_sent, c.sent) << c.name;
  }
}

}  // namespace tab_ctrl_test
