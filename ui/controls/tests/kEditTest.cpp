/*
 * Checks that an edit made by kEdit's own Create tells its parent panel when it loses the focus,
 * and that one made through the base class does not. The panel stores what it receives in m_sent,
 * and LoseFocus hands the edit a kill-focus event directly, so no real change of focus is needed.
 */
#include "ui/controls/kEdit.h"

#include "tests/support/WxResourceEnvironment.h"
#include "wx/MessageEvent.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>
#include <wx/frame.h>
#include <wx/panel.h>

namespace kedit_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

using Sent = std::tuple<UINT, WPARAM, LPARAM>;

// A panel that records the messages its children send it.
class kEditTest : public ::testing::Test {
protected:
  kEditTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "edit")), m_panel(new wxPanel(m_frame))
  {
    m_panel->Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      m_sent.emplace_back(event.Message(), event.WParam(), event.LParam());
    });
  }
  ~kEditTest() override { m_frame->Destroy(); }

  static void LoseFocus(kEdit& edit)
  {
    wxFocusEvent event(wxEVT_KILL_FOCUS, edit.GetId());
    event.SetEventObject(&edit);
    edit.GetEventHandler()->ProcessEvent(event);
  }

  wxFrame* m_frame;
  wxPanel* m_panel;
  std::vector<Sent> m_sent;
};

TEST_F(kEditTest, CreateMakesAOneLineSunkenEditThatReportsLosingTheFocus)
{
  auto* edit = new kEdit;
  ASSERT_TRUE(edit->Create(RECT{10, 10, 90, 32}, m_panel, 4321, 4321));
  EXPECT_TRUE(edit->HasFlag(wxBORDER_SUNKEN));
  EXPECT_FALSE(edit->IsMultiLine());
  EXPECT_EQ(edit->GetValue(), "");
  EXPECT_EQ(edit->Qry_NotifyMessage(), 1738u);

  edit->WriteText("12.5");
  EXPECT_TRUE(m_sent.empty()) << "typing sends nothing";
  LoseFocus(*edit);
  // One message arrives, with the id 4321 as WPARAM and 0 as LPARAM.
  EXPECT_EQ(m_sent, (std::vector<Sent>{{1738, 4321, 0}}));
}

TEST_F(kEditTest, AnEditNotMadeByCreateSendsNothing)
{
  auto* edit = new kEdit;
  // The qualified call runs the base class's Create, so the notify message stays 0 and losing the
  // focus posts nothing.
  ASSERT_TRUE(edit->CSpellEditCtrl::Create(0, RECT{10, 10, 90, 32}, m_panel, 4322));
  LoseFocus(*edit);
  EXPECT_TRUE(m_sent.empty());
  EXPECT_EQ(edit->Qry_NotifyMessage(), 0u);
}

}  // namespace kedit_test
