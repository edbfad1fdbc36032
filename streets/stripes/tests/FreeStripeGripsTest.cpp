// The free stripe of the line shapes drawn and dragged around this library's stripe figure: the
// creation's outline, the split grips between patterns and the drags of boundaries, profile handles
// and the whole stripe.
#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksDrawTracker.h"
#include "shapes/tests/BitmapFeedback.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/stripes/olStrp.h"
#include "streets/stripes/tests/StripeTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace free_stripe_grips_test {
// A profile that takes three mouse events to draw: the first starts the outline, each moves the end
// to the event's point, the third completes it. It counts the events it was handed.
class ThreeEventLine : public olLn {
public:
  // The count lives in the test and is held by pointer, so a copy made by Clone goes on counting
  // in the same place. The int must outlive every copy.
  ThreeEventLine(int& seen) : olLn(SPoint(), SPoint()), m_seen(&seen) {}
  ThreeEventLine(const ThreeEventLine&) = default;
  std::unique_ptr<kFigure> Clone() const override { return std::make_unique<ThreeEventLine>(*this); }
  kFigure::TrackResult Exec_TrackCreate(event_mouse& event, DrawTracker& tracker) override
  {
    ++*m_seen;
    // The idle tracker, not the count, marks the first event. The start is set there and stays put
    // while later events move only the end.
    if (!tracker.Qry_IsActive()) {
      tracker.Start(event.point);
      SetStart(event.point);
    }
    SetEnd(event.point);
    return *m_seen < 3 ? kFigure::kTrackGoOn : kFigure::kTrackDone;
  }

private:
  int* m_seen;
};

// A window over a bitmap with its feedback surface, the streets' stripe figures, and a stripe from
// (50, 200) to (350, 200) of three patterns: single solid from 0, dash from 0.25 (x 125), double
// solid from 0.75 (x 275).
class FreeStripeGripsTest : public LineEditFixture {
protected:
  // The member initialisers have run before this body, so m_saved already holds the stripe figures
  // from before InstallStreets.
  FreeStripeGripsTest()
  {
    InstallStreets();
    m_dc.SetFeedbackSurface(&m_feedback);
    auto figure = std::make_unique<olStrp>(std::make_unique<olLn>(SPoint(50, 200), SPoint(350, 200)));
    // The pointer must be taken before the figure is moved into the stripe below. The tests read
    // and reset the patterns through it while m_stripe holds the figure.
    m_figure = figure.get();
    m_figure->SetPatterns(
        PatternList({{kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::DASH, 0.25}, {kStrpPtrn::DOUBLESOLID, 0.75}}));
    m_stripe = kFrStrp::FromStripe(std::move(figure));
  }
  ~FreeStripeGripsTest() override { SetStripeFigures(m_saved); }

  // Sends one creation event with no button held and passes on the stripe's answer, which is true
  // once the creation has ended.
  bool Step(kFrStrp& stripe, int kind, const SPoint& point)
  {
    event_mouse event(&m_context, kind, 0, point, SPoint(50, 50));
    return stripe.Exec_CreateStep(event, m_machine);
  }
  // The layer shows the feedback once a drag has begun.
  void ShowFeedback() { m_stripe->Draw_Tracking(m_dc); }
  // One move with the left button held. A drag must have been begun first, and several moves may
  // come before EndDrag.
  void Drag(const SPoint& to)
  {
    event_mouse event(&m_context, event_mouse::kMove, event_mouse::kLeftButton, to, to);
    m_stripe->Exec_DragMove(event, m_stripe.get());
  }
  // Only this step of a drag is handed m_machine, so the undo command that the tests look for is
  // recorded here and not during the moves.
  bool EndDrag(const SPoint& at)
  {
    event_mouse event(&m_context, event_mouse::kLeftUp, 0, at, at);
    return m_stripe->Exec_EndDrag(event, m_machine);
  }
  std::string Patterns() const { return KindsAndStarts(m_figure->Qry_UserPatterns()); }
  // Drag feedback left behind on the window.
  int LitWindowPixels() const { return LitPixelsOf(m_bitmap); }

  // Put back by the destructor, so the streets' figures do not leak into later tests.
  StripeFigures m_saved = GetStripeFigures();
  BitmapFeedback m_feedback;
  olStrp* m_figure = nullptr;
  std::unique_ptr<kFrStrp> m_stripe;
};

TEST_F(FreeStripeGripsTest, CreationShowsTheOutlineUntilTheProfileIsComplete)
{
  int seen = 0;
  kFrStrp stripe(std::make_unique<ThreeEventLine>(seen));
  ASSERT_NE(dynamic_cast<const olStrp*>(stripe.Qry_Figure()), nullptr);
  std::vector<bool> ended;
  std::vector<int> lit;
  for (const SPoint& point : {SPoint(50, 50), SPoint(250, 50), SPoint(250, 150)}) {
    ended.push_back(Step(stripe, event_mouse::kMove, point));
    // The lit pixels are read after each step, because the last step clears the outline. After the
    // first event the line still has no length, with both ends at (50, 50).
    lit.push_back(m_feedback.LitPixels());
  }
  EXPECT_EQ(ended, (std::vector<bool>{false, false, true}));
  EXPECT_GT(lit[1], 0) << "the outline follows the mouse";
  EXPECT_EQ(lit[2], 0) << "and is gone when the stripe is complete";
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(stripe.Qry_Style().Qry_DrawTracker(), nullptr);
  EXPECT_EQ(stripe.Qry_Profile()->Qry_End(), SPoint(250, 150));
}

TEST_F(FreeStripeGripsTest, ARightClickOrEscapeCompletesTheStripeAsDrawn)
{
  struct Case {
    const char* name;
    int kind;
  };
  const Case cases[] = {{"right click", event_mouse::kRightUp}, {"Escape", event_mouse::kEscape}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own count: with the 2 left by the case before, the first event would be
    // the third and complete the profile at once.
    int seen = 0;
    kFrStrp stripe(std::make_unique<ThreeEventLine>(seen));
    ASSERT_FALSE(Step(stripe, event_mouse::kMove, {50, 50}));
    ASSERT_FALSE(Step(stripe, event_mouse::kMove, {250, 50}));
    ASSERT_GT(m_feedback.LitPixels(), 0);
    // The profile has had two of its three events, so the true comes from the kind of this event.
    // Its point (300, 300) is not taken over and the end stays at (250, 50).
    EXPECT_TRUE(Step(stripe, c.kind, {300, 300}));
    EXPECT_EQ(seen, 2) << "the profile never sees the ending event";
    EXPECT_EQ(stripe.Qry_Profile()->Qry_End(), SPoint(250, 50));
    EXPECT_EQ(m_feedback.LitPixels(), 0) << "the outline went with the creation";
    EXPECT_EQ(stripe.Qry_Style().Qry_DrawTracker(), nullptr);
  }
}

TEST_F(FreeStripeGripsTest, EveryBoundaryHasASplitGripThatStartsABoundaryDrag)
{
  // The index is the position in the pattern list of the pattern that begins at the grip: the dash
  // at 50 + 0.25 * 300 = 125 is 1, the double solid at 275 is 2.
  for (const auto& [at, index] : {std::pair{SPoint(125, 200), 1}, std::pair{SPoint(275, 200), 2}}) {
    ASSERT_TRUE(m_stripe->Exec_BeginHandleDrag(at, m_context));
    const ksDragTracker* tracker = m_stripe->Qry_Style().Qry_DragTracker();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->Qry_DragKind(), IStripeFigure::kBoundaryHandle);
    EXPECT_EQ(tracker->Qry_HandleIndex(), index);
    // Drops the drag without ending it, so the next round begins with no tracker left from this
    // one.
    m_stripe->Qry_Style().Exec_RemoveDragTracker();
  }
  EXPECT_FALSE(m_stripe->Exec_BeginHandleDrag(SPoint(200, 320), m_context)) << "no grip there";
}

TEST_F(FreeStripeGripsTest, ADraggedBoundarySettlesAmongTheOthersAndIsUndoable)
{
  struct Case {
    const char* name;
    SPoint to;
    std::string patterns;
  };
  // A mouse x becomes the share (x - 50) / 300 of the profile: 200 gives 0.5 and 320 gives 0.9. At
  // 390 the mouse is beyond the end at 350, so both later patterns drop out and the first covers
  // the whole stripe.
  const Case cases[] = {
      {"within its stretch", {200, 200}, "1@0 2@0.5 3@0.75"},
      {"over the next boundary: the overrun pattern goes on from there", {320, 200}, "1@0 3@0.9"},
      {"past the end: the dragged pattern goes", {390, 200}, "1@0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one figure and each drag changes its patterns, so they are set afresh here,
    // before the snapshot is taken.
    m_figure->SetPatterns(
        PatternList({{kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::DASH, 0.25}, {kStrpPtrn::DOUBLESOLID, 0.75}}));
    m_machine.commands.clear();
    const GlobalBlock before = m_stripe->SaveToGlobalMem();
    ASSERT_TRUE(m_stripe->Exec_BeginHandleDrag(SPoint(125, 200), m_context));
    ShowFeedback();
    // A move to a point other than the final one: the patterns must follow from the last point
    // alone, and the feedback drawn here must be gone at the end.
    Drag({160, 200});
    Drag(c.to);
    EXPECT_TRUE(EndDrag(c.to));
    EXPECT_EQ(Patterns(), c.patterns);
    EXPECT_EQ(LitWindowPixels(), 0) << "no grip feedback is left behind";
    // Two moves and a release make one command, so a single undo takes back the whole drag.
    ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdDrag 7103"});
    EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before)) << "the patterns before the drag";
    EXPECT_EQ(m_stripe->Qry_Style().Qry_DragTracker(), nullptr);
  }
}

TEST_F(FreeStripeGripsTest, AProfileHandleOrTheWholeStripeFollowsTheMouse)
{
  ASSERT_TRUE(m_stripe->Exec_BeginHandleDrag(SPoint(350, 200), m_context));
  ShowFeedback();
  Drag({250, 350});
  EXPECT_TRUE(EndDrag({250, 350}));
  EXPECT_EQ(m_stripe->Qry_Profile()->Qry_End(), SPoint(250, 350));
  EXPECT_EQ(m_stripe->Qry_Profile()->Qry_Start(), SPoint(50, 200));
  // Starts are fractions of the length, so they hold although the profile has shrunk from 300 to
  // 250 units (200 across, 150 down).
  EXPECT_EQ(Patterns(), "1@0 2@0.25 3@0.75") << "the patterns keep their shares";

  event_mouse grab(&m_context, event_mouse::kLeftDown, event_mouse::kLeftButton, SPoint(100, 200), SPoint(100, 200));
  ASSERT_NE(m_stripe->Exec_BeginDrag(grab), nullptr);
  ShowFeedback();
  Drag({130, 160});
  EXPECT_TRUE(EndDrag({130, 160}));
  // The whole stripe moves by the mouse's way from the grab, (130, 160) - (100, 200) = (30, -40).
  // The start goes from (50, 200) to (80, 160), the end from (250, 350) to (280, 310).
  EXPECT_EQ(m_stripe->Qry_Profile()->Qry_Start(), SPoint(80, 160));
  EXPECT_EQ(m_stripe->Qry_Profile()->Qry_End(), SPoint(280, 310));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdDrag 7103", "kCmdDrag 7103"}));
  EXPECT_EQ(LitWindowPixels(), 0) << "no outline feedback is left behind";
}
}  // namespace free_stripe_grips_test
