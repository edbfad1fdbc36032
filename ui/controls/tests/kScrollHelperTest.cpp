/*
 * Checks how kScrollHelper turns a window size and a display size into a scroll bar range, and
 * scroll commands into moves of the content. Most cases run against FakeScrollWindow, which stores
 * the bar states and records the moves, so both sides of the helper can be compared without a
 * display. A table drives the vertical bar through sizing, line, page, thumb and wheel commands.
 * Separate tests cover the horizontal bar, a window that is gone and a real wxPanel bound to the
 * helper.
 */
#include "ui/controls/kScrollHelper.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/panel.h>

namespace scroll_helper_test {
namespace {

constexpr int kBar = 17;

// A window without a display: its sizes, its two bars and the content's moves.
class FakeScrollWindow : public IScrollWindow {
public:
  bool IsWindow() const override { return alive; }
  wxSize ClientSize() const override { return client; }
  wxSize WindowSize() const override { return window; }
  int VerticalBarWidth() const override { return kBar; }
  int HorizontalBarHeight() const override { return kBar; }
  ScrollBarState GetBar(Bar bar) const override { return bar == Bar::kHorizontal ? horizontal : vertical; }
  void SetBar(Bar bar, const ScrollBarState& state) override
  {
    (bar == Bar::kHorizontal ? horizontal : vertical) = state;
  }
  // Moves are recorded, not applied. They are moves of the content, so scrolling down by 60 is
  // recorded as y = -60.
  void ScrollContent(int dx, int dy) override { moves.push_back(wxPoint(dx, dy)); }

  // A window `height` high and 400 wide, a vertical bar shown.
  void Resize(int height)
  {
    // Only the vertical bar takes space: the client area is 383 wide and keeps the full height.
    window = wxSize(400, height);
    client = wxSize(400 - kBar, height);
  }

  // When false, the helper must leave the bars untouched.
  bool alive = true;
  wxSize client;
  wxSize window;
  ScrollBarState horizontal;
  ScrollBarState vertical;
  std::vector<wxPoint> moves;
};

// One row of the table: the starting sizes, an optional action, then the expected state of the
// vertical bar and the moves. Maximum is the last position of the range, so a display of 1000
// gives 999, and all three bar values are 0 when the content fits.
struct Case {
  std::string name;
  int windowHeight = 300;
  int displayHeight = 1000;
  // What happens after the display size is set.
  std::function<void(kScrollHelper&, FakeScrollWindow&)> act;
  int maximum = 0;
  int page = 0;
  int position = 0;
  // The content's last move (vertical), and whether there was one.
  std::vector<int> moves;
};

class ScrollHelperTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScrollHelperTest, KeepsTheBarAndMovesTheContent)
{
  const Case& c = GetParam();
  auto window = std::make_shared<FakeScrollWindow>();
  // The size is set before the display size, because the range is worked out from both.
  window->Resize(c.windowHeight);
  kScrollHelper helper;
  helper.AttachWnd(window);
  // The content is as wide as the window: only the vertical bar counts.
  helper.SetDisplaySize(300, c.displayHeight);
  // An empty function tests as false, so rows with {} check the state right after SetDisplaySize.
  if (c.act)
    c.act(helper, *window);
  EXPECT_EQ(window->vertical.maximum, c.maximum);
  EXPECT_EQ(window->vertical.page, c.page);
  EXPECT_EQ(window->vertical.position, c.position);
  // The helper's own position and page must agree with what it wrote to the bar, or the content
  // and the thumb would drift apart.
  EXPECT_EQ(helper.GetScrollPos().y, c.position);
  EXPECT_EQ(helper.GetPage().y, c.page);
  std::vector<int> moves;
  for (const wxPoint& move : window->moves) {
    EXPECT_EQ(move.x, 0) << "nothing to scroll across";
    moves.push_back(move.y);
  }
  EXPECT_EQ(moves, c.moves);
}

// Scrolled to 400 first by the thumb.
void At400(kScrollHelper& helper, FakeScrollWindow&)
{
  // The content moves up by 400, so the rows that start here expect -400 as their first move.
  helper.OnVScroll(kScrollHelper::kThumbTrack, 400);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. The moves are compared one by one: two wheel notches must give two moves
// of -60, not one of -120.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollHelperTest,
    ::testing::Values(
        Case{"SmallerWindowGetsARange", 300, 1000, {}, 999, 300, 0, {}},
        Case{"LargerWindowGetsNone", 1200, 1000, {}, 0, 0, 0, {}},
        Case{"GrowingPastTheContentScrollsBackToTheTop",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow& window) {
               // At 1200 the window holds all 1000 pixels. The range disappears, and the content
               // must come back by 400, or its top would stay out of sight.
               At400(helper, window);
               window.Resize(1200);
               helper.OnSize(400, 1200);
             },
             0,
             0,
             0,
             {-400, 400}},
        Case{"ShrinkingRescalesThePosition",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow& window) {
               // The position is scaled with the page: 400 × 150 / 300 = 200. The content
               // therefore moves back down by 400 - 200 = 200.
               At400(helper, window);
               // The fake does not follow OnSize by itself, so its sizes are changed first and
               // must match the arguments of the call.
               window.Resize(150);
               helper.OnSize(400, 150);
             },
             999,
             150,
             200,
             {-400, 200}},
        Case{"GrowingClampsToTheLastPageLessAPixel",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow& window) {
               // 690 is still below the thumb's own limit of 1000 - 300 = 700. The later move is
               // 690 - 599 = 91.
               helper.OnVScroll(kScrollHelper::kThumbTrack, 690);
               window.Resize(400);
               helper.OnSize(400, 400);
             },
             // 690 × 400 / 300 = 920, then at most 1000 − 400 − 1 = 599.
             999,
             400,
             599,
             {-690, 91}},
        Case{"LineDown",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow&) { helper.OnVScroll(kScrollHelper::kLineDown, 0); },
             999,
             300,
             60,
             {-60}},
        Case{"LineUp",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow& window) {
               // A line is 60 pixels: 400 - 60 = 340.
               At400(helper, window);
               helper.OnVScroll(kScrollHelper::kLineUp, 0);
             },
             999,
             300,
             340,
             {-400, 60}},
        Case{"LineUpAtTheTopDoesNothing",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow&) { helper.OnVScroll(kScrollHelper::kLineUp, 0); },
             999,
             300,
             0,
             {}},
        Case{"PageDown",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow&) { helper.OnVScroll(kScrollHelper::kPageDown, 0); },
             999,
             300,
             300,
             {-300}},
        Case{"ThumbToTheEndStopsAtDisplayLessPage",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow&) { helper.OnVScroll(kScrollHelper::kThumbPosition, 999); },
             999,
             300,
             700,
             {-700}},
        Case{"OtherScrollCodesAreIgnored",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow&) { helper.OnVScroll(8, 500); },
             999,
             300,
             0,
             {}},
        Case{"WheelNotchScrollsOneLine",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow&) { EXPECT_TRUE(helper.OnMouseWheel(-120, 3)); },
             999,
             300,
             60,
             {-60}},
        Case{"WheelTwoNotchesScrollTwoLines",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow&) { EXPECT_TRUE(helper.OnMouseWheel(-240, 3)); },
             999,
             300,
             120,
             {-60, -60}},
        Case{"WheelAwayScrollsBack",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow& window) {
               // A positive wheel delta scrolls towards the top, by the same 60 pixels as a line.
               At400(helper, window);
               EXPECT_TRUE(helper.OnMouseWheel(120, 3));
             },
             999,
             300,
             340,
             {-400, 60}},
        Case{"WheelInPageModeScrollsAPage",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow&) {
               // With kWheelPageScroll in place of a number of lines, one notch scrolls a whole
               // page of 300.
               EXPECT_TRUE(helper.OnMouseWheel(-120, kScrollHelper::kWheelPageScroll));
             },
             999,
             300,
             300,
             {-300}},
        Case{"WheelWithoutARangeIsNotHandled",
             1200,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow&) { EXPECT_FALSE(helper.OnMouseWheel(-120, 3)); },
             0,
             0,
             0,
             {}},
        Case{"ScrollToOriginMovesBack",
             300,
             1000,
             [](kScrollHelper& helper, FakeScrollWindow& window) {
               // Both axes are sent to the origin, but only y had moved, so the single move back
               // has x = 0.
               At400(helper, window);
               helper.ScrollToOrigin(true, true);
             },
             999,
             300,
             0,
             {-400, 400}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(ScrollHelper, MeasuresTheClientAsIfNoBarWereShown)
{
  auto window = std::make_shared<FakeScrollWindow>();
  // The vertical bar takes 17 pixels of a 300-wide window: the content of 290 fits without it.
  window->window = wxSize(300, 200);
  // The client area is 283 wide. Measured as it stands, it would be too narrow for 290 and a
  // horizontal bar would appear. With the 17 pixels counted back in, 290 fits in 300, while 310
  // does not and gives a page of 300 and a maximum of 309.
  window->client = wxSize(300 - kBar, 200);
  kScrollHelper helper;
  helper.AttachWnd(window);
  helper.SetDisplaySize(290, 150);
  EXPECT_EQ(window->horizontal.page, 0);
  EXPECT_EQ(window->vertical.page, 0);
  helper.SetDisplaySize(310, 150);
  EXPECT_EQ(window->horizontal.page, 300);
  EXPECT_EQ(window->horizontal.maximum, 309);
}

TEST(ScrollHelper, AGoneWindowIsLeftAlone)
{
  auto window = std::make_shared<FakeScrollWindow>();
  window->Resize(300);
  // The display size is still remembered, but no range is written to the bar.
  window->alive = false;
  kScrollHelper helper;
  helper.AttachWnd(window);
  helper.SetDisplaySize(300, 1000);
  EXPECT_EQ(window->vertical.maximum, 0);
  EXPECT_EQ(helper.GetDisplaySize(), wxSize(300, 1000));
}

TEST(WxScrollWindow, TheWindowsBarFollowsTheHelperAndItsEventsReachIt)
{
  auto* frame = new wxFrame(nullptr, wxID_ANY, "scroll", wxDefaultPosition, wxSize(400, 300));
  auto* panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxVSCROLL);
  kScrollHelper helper;
  // Binding comes before SetDisplaySize, so that the helper has a window whose bar it can set.
  BindScrollHelper(*panel, helper);
  helper.SetDisplaySize(100, 1000);
  // wxWidgets takes the range as a count, one more than the helper's maximum of 999.
  EXPECT_EQ(panel->GetScrollRange(wxVERTICAL), 1000);
  EXPECT_EQ(panel->GetScrollThumb(wxVERTICAL), helper.GetPage().y);
  // The page depends on the panel's real client height, so only its being positive is checked, not
  // a number.
  EXPECT_GT(helper.GetPage().y, 0);
  wxScrollWinEvent down(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
  down.SetEventObject(panel);
  panel->ProcessWindowEvent(down);
  EXPECT_EQ(helper.GetScrollPos().y, 60);
  EXPECT_EQ(panel->GetScrollPos(wxVERTICAL), 60);
  // The panel goes first: its handlers hold the helper.
  panel->Destroy();
  frame->Destroy();
}

}  // namespace
}  // namespace scroll_helper_test
