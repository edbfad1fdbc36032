/*
 * Checks where a spinner places itself beside its buddy window and which step messages it sends to
 * its parent panel. The fixture swaps in fixed scroll bar metrics, turns touch mode off and
 * collects posted messages in m_sent. A test then makes a buddy, puts a spinner beside it, drives
 * the spinner by mouse events or direct calls and compares its rectangle, its position or m_sent.
 * Metrics and touch mode are set through free functions and outlive a fixture, so the destructor
 * puts them back.
 */
#include "core/commands/WindowMessages.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/controls/SpinnerMetrics.h"
#include "ui/controls/kSpinner.h"
#include "wx/MessageEvent.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

namespace spinner_test {

// The variable exists only so that the registration runs during static initialisation, before the
// tests start. GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

constexpr UINT kStepMessage = Messages::kSpinnerStep;
constexpr int kEditId = 4100;

using Sent = std::tuple<UINT, WPARAM, LPARAM>;

// A panel of 300 by 200 pixels that records the messages its children send it, with scroll bars of 17
// pixels and touch mode off.
class SpinnerTest : public ::testing::Test {
protected:
  // Members are initialised in the order of their declaration: the fixed metrics are in place
  // before the frame, and so before any spinner, exists.
  SpinnerTest()
      : m_previousMetrics(SetSpinnerMetricsSource([] {
          return SpinnerMetrics{17, 17};
        })),
        m_frame(new wxFrame(nullptr, wxID_ANY, "spinner", wxDefaultPosition, wxSize(400, 300)))
  {
    SetTouchScreenMode(false);
    m_panel = new wxPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    // The panel, the frame's only child, fills its client area.
    m_frame->SetClientSize(300, 200);
    // Messages are appended in the order they arrive, so a comparison with m_sent also checks the
    // order of steps.
    m_panel->Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      m_sent.emplace_back(event.Message(), event.WParam(), event.LParam());
    });
    m_frame->Show();
  }
  ~SpinnerTest() override
  {
    // Destroying the frame takes the panel and its children with it, which is why the tests never
    // delete a buddy or a spinner.
    m_frame->Destroy();
    ForgetTouchScreenMode();
    SetSpinnerMetricsSource(m_previousMetrics);
  }

  wxWindow* Buddy(const wxRect& rect) { return new wxWindow(m_panel, wxID_ANY, rect.GetPosition(), rect.GetSize()); }

  kSpinner* SpinnerBeside(wxWindow& buddy)
  {
    auto* spinner = new kSpinner;
    // The 1 and 2 are what the panel gets as WPARAM for a step up and a step down, and kEditId
    // comes back as LPARAM. EXPECT is used because ASSERT cannot stand in a function that returns
    // a value.
    EXPECT_TRUE(spinner->CreateForBuddy(buddy, *m_panel, 4231, kStepMessage, 1, 2, kEditId));
    return spinner;
  }

  TempProfile m_profile;
  // The source that was replaced, kept for the destructor to restore.
  SpinnerMetricsSource m_previousMetrics;
  wxFrame* m_frame;
  wxPanel* m_panel = nullptr;
  std::vector<Sent> m_sent;
};

TEST_F(SpinnerTest, TheSpinnerStandsBesideItsBuddy)
{
  // A buddy lower than 17 pixels gets a higher spinner, grown on both sides and then cut to the
  // panel. A buddy 10 high lacks 7 and gets 4 on each side: at y 190 that is 186 to 204, cut at
  // 200, so 14 remain. At y 1 it is -3 to 15, cut at 0, so 15 remain.
  struct Case {
    const char* name;
    wxRect buddy;
    wxRect spinner;
  } const cases[] = {
      {"a buddy 14 pixels high: 2 above and 2 below", wxRect(20, 30, 60, 14), wxRect(80, 28, 17, 18)},
      {"a buddy as high as a scroll bar", wxRect(20, 30, 60, 17), wxRect(80, 30, 17, 17)},
      {"a high buddy", wxRect(20, 30, 60, 24), wxRect(80, 30, 17, 24)},
      {"the top stays in the client area", wxRect(20, 1, 60, 10), wxRect(80, 0, 17, 15)},
      {"the bottom stays in the client area", wxRect(20, 190, 60, 10), wxRect(80, 186, 17, 14)},
  };
  for (const Case& c : cases) {
    wxWindow* buddy = Buddy(c.buddy);
    EXPECT_EQ(SpinnerBeside(*buddy)->GetRect(), c.spinner) << c.name;
  }
}

TEST_F(SpinnerTest, ASpinnerBesideAStaticTextStandsSixPixelsFurtherRight)
{
  auto* label = new wxStaticText(m_panel, wxID_ANY, "m", wxPoint(20, 30), wxSize(40, 20), wxST_NO_AUTORESIZE);
  // GetRight is the last pixel inside the rectangle, so the first one beyond it is one more. A
  // label from 20 that is 40 wide has its right at 59, which puts the spinner at 66.
  const wxRect rect = label->GetRect();
  EXPECT_EQ(SpinnerBeside(*label)->GetPosition().x, rect.GetRight() + 1 + 6);
}

TEST_F(SpinnerTest, InTouchModeTheSpinnerIsHorizontalAndThreeScrollBarsWide)
{
  // Touch mode is switched on before the spinner is made. The width is then 3 × 17 = 51, and the
  // height stays at the buddy's 14 instead of growing as it does in the upright form.
  SetTouchScreenMode(true);
  wxWindow* buddy = Buddy(wxRect(20, 30, 60, 14));
  kSpinner* spinner = SpinnerBeside(*buddy);
  EXPECT_TRUE(spinner->IsHorizontal());
  EXPECT_EQ(spinner->GetRect(), wxRect(80, 30, 51, 14));
  // The right arrow steps up.
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  // x = 45 lies in the right half of the 51 pixels.
  down.SetPosition(wxPoint(45, 7));
  spinner->GetEventHandler()->ProcessEvent(down);
  // The release adds no message of its own: one press and one release leave a single step.
  wxMouseEvent up(wxEVT_LEFT_UP);
  spinner->GetEventHandler()->ProcessEvent(up);
  EXPECT_EQ(m_sent, (std::vector<Sent>{{kStepMessage, 1, kEditId}}));
}

TEST_F(SpinnerTest, EachClickSendsOneStepOfItsArrow)
{
  // The spinner is 20 high like its buddy, so y = 2 falls on the upper arrow and y = 17 on the
  // lower one.
  kSpinner* spinner = SpinnerBeside(*Buddy(wxRect(20, 30, 60, 20)));
  EXPECT_FALSE(spinner->IsHorizontal());
  const auto click = [spinner](wxPoint at) {
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(at);
    spinner->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    spinner->GetEventHandler()->ProcessEvent(up);
  };
  click(wxPoint(8, 2));
  EXPECT_EQ(m_sent, (std::vector<Sent>{{kStepMessage, 1, kEditId}})) << "the up arrow";
  EXPECT_EQ(spinner->Qry_Position(), kSpinner::kRestPosition);
  click(wxPoint(8, 17));
  // m_sent is not cleared between the clicks, so the first step is still expected in front of the
  // second.
  EXPECT_EQ(m_sent, (std::vector<Sent>{{kStepMessage, 1, kEditId}, {kStepMessage, 2, kEditId}})) << "the down arrow";
  EXPECT_EQ(spinner->Qry_Position(), kSpinner::kRestPosition);
}

TEST_F(SpinnerTest, HoldingAnArrowSendsOneStepPerRepeatAndTheReleaseRestsThePosition)
{
  kSpinner* spinner = SpinnerBeside(*Buddy(wxRect(20, 30, 60, 20)));
  // The press sends a step at once and the three repeats add one each: four messages, and a
  // position 4 above rest.
  spinner->PressArrow(false);
  for (int i = 0; i < 3; ++i)
    spinner->RepeatStep();
  EXPECT_EQ(m_sent, std::vector<Sent>(4, Sent{kStepMessage, 2, kEditId}));
  EXPECT_EQ(spinner->Qry_Position(), kSpinner::kRestPosition + 4);
  spinner->ReleaseArrow();
  EXPECT_EQ(spinner->Qry_Position(), kSpinner::kRestPosition);
  EXPECT_EQ(spinner->Qry_LastPosition(), kSpinner::kRestPosition);
  // A repeat that comes after the release must be dropped, or a late one would step once more.
  spinner->RepeatStep();
  EXPECT_EQ(m_sent.size(), 4u) << "no step after the release";
}

TEST_F(SpinnerTest, ThePositionDecidesTheDirection)
{
  kSpinner* spinner = SpinnerBeside(*Buddy(wxRect(20, 30, 60, 20)));
  // The rows share one spinner and depend on their order, because a position is compared with the
  // last one. 16380 is below rest and steps up, 16380 again is no change, and 16390 is above 16380
  // and steps down.
  struct Case {
    const char* name;
    int code;
    int position;
    std::vector<Sent> sent;
  } const cases[] = {
      {"lower is up", kSpinner::kThumbPosition, 16380, {{kStepMessage, 1, kEditId}}},
      {"equal sends nothing", kSpinner::kThumbPosition, 16380, {}},
      {"higher is down", kSpinner::kThumbPosition, 16390, {{kStepMessage, 2, kEditId}}},
      {"other codes send nothing", 1, 10, {}},
  };
  for (const Case& c : cases) {
    m_sent.clear();
    spinner->OnScrollNotify(c.code, c.position);
    EXPECT_EQ(m_sent, c.sent) << c.name;
  }
  // The end of scrolling returns the last position to rest, whatever position comes with it; here
  // it is 0.
  spinner->OnScrollNotify(kSpinner::kEndScroll, 0);
  EXPECT_EQ(spinner->Qry_LastPosition(), kSpinner::kRestPosition);
}

TEST_F(SpinnerTest, AStepHandlerTakesTheStepsInsteadOfTheParent)
{
  kSpinner* spinner = SpinnerBeside(*Buddy(wxRect(20, 30, 60, 20)));
  std::vector<bool> steps;
  // The handler gets true for up and false for down. It holds a reference to steps, which must
  // outlive the presses below.
  spinner->SetStepHandler([&steps](bool up) { steps.push_back(up); });
  spinner->PressArrow(true);
  spinner->ReleaseArrow();
  spinner->PressArrow(false);
  spinner->ReleaseArrow();
  EXPECT_EQ(steps, (std::vector<bool>{true, false}));
  EXPECT_TRUE(m_sent.empty());
}

}  // namespace spinner_test
