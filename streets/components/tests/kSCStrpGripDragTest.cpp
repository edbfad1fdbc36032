// A street stripe's boundary grip dragged over the window as the layer drags it: exclusive-or
// feedback, drawn again to take it away.
#include "geometry/PointMath.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/BitmapFeedback.h"
#include "streets/components/kSCStrp.h"
#include "streets/stripes/tests/StripeTestSupport.h"

#include <gtest/gtest.h>

namespace stripe_grip_drag_test {
// A stripe from (50, 200) to (350, 200): single solid from 0, dash from 0.25 (x 125), double solid
// from 0.75 (x 275).
class kSCStrpGripDragTest : public LineEditFixture {
protected:
  kSCStrpGripDragTest()
  {
    m_stripe.Qry_Main().SetPatterns(
        PatternList({{kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::DASH, 0.25}, {kStrpPtrn::DOUBLESOLID, 0.75}}));
  }

  kSCStrp m_stripe{SPoint(50, 200), SPoint(350, 200)};
};

TEST_F(kSCStrpGripDragTest, ADraggedBoundaryLeavesNoGripBehindWhereverItSettles)
{
  struct Case {
    const char* name;
    SPoint from;
    int index;
    SPoint to;
    std::string patterns;
  };
  const Case cases[] = {
      {"within its stretch", {125, 200}, 1, {200, 200}, "1@0 2@0.5 3@0.75"},
      {"over the next boundary", {125, 200}, 1, {320, 200}, "1@0 3@0.9"},
      {"back over the one before, which renumbers the patterns", {275, 200}, 2, {100, 200}, "1@0 3@0.166667"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_stripe.Qry_Main().SetPatterns(
        PatternList({{kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::DASH, 0.25}, {kStrpPtrn::DOUBLESOLID, 0.75}}));
    m_machine.commands.clear();
    // The layer draws every step of a drag in the exclusive-or feedback style.
    const DrawStateGuard feedback(m_dc, FeedbackStyle());
    ksDragTracker* tracker =
        m_stripe.Qry_Style().Exec_BeginDragTracker(m_stripe, m_stripe.Qry_Bounds(), kSCStrp::kMainBoundaryGrip, c.from);
    ASSERT_NE(tracker, nullptr);
    tracker->SetHandleIndex(c.index);
    m_stripe.Draw_Tracking(m_dc);
    ASSERT_GT(LitPixelsOf(m_bitmap), 0) << "the grip shows";
    for (const SPoint& at : {MidPoint(c.from, c.to), c.to}) {
      event_mouse move(&m_context, event_mouse::kMove, event_mouse::kLeftButton, at, at);
      m_stripe.Exec_DragMove(move, &m_stripe);
    }
    event_mouse up(&m_context, event_mouse::kLeftUp, 0, c.to, c.to);
    EXPECT_TRUE(m_stripe.Exec_EndDrag(up, m_machine));
    EXPECT_EQ(KindsAndStarts(m_stripe.Qry_Main().Qry_UserPatterns()), c.patterns);
    EXPECT_EQ(LitPixelsOf(m_bitmap), 0) << "no grip is left on the window";
  }
}
}  // namespace stripe_grip_drag_test
