/*
 * Drives a callout through creation by mouse, grip and body drags, rotation, transforms and
 * scaling, and checks the leader, text angle and arrowhead that result. The fixture's helpers
 * build the mouse events, and a bitmap attached to the painting context records the feedback, so a
 * test can tell whether a rubber band is showing. A drag has to be begun before DragTo, since the
 * begin call sets the drag tracker that holds its mode. The mode numbers seen here are 1 for the
 * whole callout, 2 for the start grip, 3 for the box and 14 for the rotation grip.
 */
#include "core/base/MathUtil.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksDrawTracker.h"
#include "shapes/tests/BitmapFeedback.h"

#include <cmath>
#include <string>
#include <vector>

namespace callout_geometry_test {

class kCalloutGeometryTest : public LineEditFixture {
protected:
  kCalloutGeometryTest() { m_dc.SetFeedbackSurface(&m_feedback); }

  // Returns true once the creation is over, whether completed or abandoned. The anchor is where
  // the button went down and becomes the leader's start, replacing the one the callout was built
  // with.
  bool Step(kCallout& callout, int kind, const SPoint& point, const SPoint& anchor, unsigned keys)
  {
    event_mouse event(&m_context, kind, keys, point, anchor);
    return callout.Exec_CreateStep(event, m_machine);
  }
  // The event gives the target as its anchor too, so the point where the drag began has to come
  // from the earlier begin call.
  void DragTo(kCallout& callout, const SPoint& to)
  {
    event_mouse event(&m_context, event_mouse::kMove, event_mouse::kLeftButton, to, to);
    callout.Exec_DragMove(event, &callout);
  }
  // 0 stands for no drag in progress, as the style then has no tracker.
  std::int32_t DragMode(const kCallout& callout) const
  {
    const ksDragTracker* tracker = callout.Qry_Style().Qry_DragTracker();
    return tracker != nullptr ? tracker->Qry_DragKind() : 0;
  }

  BitmapFeedback m_feedback;
};

TEST_F(kCalloutGeometryTest, DrawingTheLeaderCreatesTheCalloutAndAbandonsOnTheMenuOrEscape)
{
  kCallout callout(olLn(SPoint(0, 0), SPoint(10, 0)));
  EXPECT_FALSE(Step(callout, event_mouse::kMove, SPoint(240, 70), SPoint(50, 50), event_mouse::kLeftButton));
  EXPECT_EQ(callout.Qry_Leader().Qry_End(), SPoint(240, 70));
  // Three units off the horizontal over a length of 200 snaps to y = 50, while the 20 units over
  // 190 in the step before did not.
  EXPECT_FALSE(Step(callout, event_mouse::kMove, SPoint(250, 53), SPoint(50, 50), event_mouse::kLeftButton));
  EXPECT_EQ(callout.Qry_Leader().Qry_End(), SPoint(250, 50)) << "snapped to the axis through the start";
  EXPECT_GT(m_feedback.LitPixels(), 0) << "the rubber band shows";
  EXPECT_TRUE(Step(callout, event_mouse::kLeftUp, SPoint(250, 120), SPoint(50, 50), 0));
  EXPECT_EQ(callout.Qry_CreateResult(), kFigure::kTrackDone);
  EXPECT_EQ(callout.Qry_Leader().Qry_Start(), SPoint(50, 50));
  EXPECT_EQ(callout.Qry_Leader().Qry_End(), SPoint(250, 120));
  EXPECT_EQ(callout.Qry_Style().Qry_DrawTracker(), nullptr);
  // The band is drawn by exclusive-or, so no lit pixel remains only if the last band was drawn a
  // second time at the same place.
  EXPECT_EQ(m_feedback.LitPixels(), 0) << "the rubber band is gone";

  for (const int kind : {int{event_mouse::kRightUp}, int{event_mouse::kEscape}}) {
    SCOPED_TRACE(kind);
    kCallout abandoned(olLn(SPoint(0, 0), SPoint(10, 0)));
    // A band has to be showing first, or the check for a clean bitmap after the cancel would prove
    // nothing.
    Step(abandoned, event_mouse::kMove, SPoint(250, 53), SPoint(50, 50), event_mouse::kLeftButton);
    EXPECT_TRUE(Step(abandoned, kind, SPoint(250, 60), SPoint(50, 50), 0));
    EXPECT_EQ(abandoned.Qry_CreateResult(), kFigure::kTrackCancel);
    EXPECT_EQ(abandoned.Qry_Style().Qry_DrawTracker(), nullptr);
    EXPECT_EQ(m_feedback.LitPixels(), 0);
  }
}

TEST_F(kCalloutGeometryTest, TheRotationGripSnapsTheTextToARightAngle)
{
  struct Case {
    const char* name;
    double degrees;  // of the pointer around the box centre
    double expected;
  };
  const std::vector<Case> cases = {
      {"88 degrees snaps to a quarter turn", 88.0, kPi / 2},
      {"92 degrees too", 92.0, kPi / 2},
      {"80 degrees stays", 80.0, 80.0 * kPi / 180.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCallout callout(olLn(SPoint(50, 50), SPoint(200, 200)));
    // Asking for the grip lays out a stale box first, so this test needs no Exec_Layout of its
    // own. At text angle 0 the grip lies straight to the right of the box centre (200, 200).
    const SPoint grip = callout.Qry_RotationHandlePoint(m_dc);
    ASSERT_TRUE(callout.Exec_BeginHandleDrag(grip, m_context));
    ASSERT_EQ(DragMode(callout), 14);
    const double radians = c.degrees * kPi / 180.0;
    DragTo(callout, SPoint(RoundToInt(200 + 100 * std::cos(radians)), RoundToInt(200 + 100 * std::sin(radians))));
    // The pointer is rounded to whole units, which shifts its angle a little: 80 degrees becomes
    // the offset (17, 98), about 80.16 degrees or 0.003 radians off. An unsnapped 88 degrees would
    // miss the quarter turn by about 0.03 and fail.
    EXPECT_NEAR(callout.Qry_TextAngle(), c.expected, 0.01);
    if (c.expected == kPi / 2) {
      EXPECT_EQ(callout.Qry_TextAngle(), kPi / 2) << "exactly";
    }
  }
}

TEST_F(kCalloutGeometryTest, TheStartGripAndTheBoxDragTheirEndsAlongTheAxes)
{
  kCallout callout(olLn(SPoint(50, 50), SPoint(200, 200)));
  // The box has to be measured before the drags, because a point inside it is grabbed further
  // down.
  callout.Exec_Layout(m_dc);
  ASSERT_TRUE(callout.Exec_BeginHandleDrag(SPoint(50, 50), m_context));
  EXPECT_EQ(DragMode(callout), 2);
  DragTo(callout, SPoint(80, 202));
  EXPECT_EQ(callout.Qry_Leader().Qry_Start(), SPoint(80, 200)) << "snapped to the horizontal through the end";
  // The tracker of the finished drag is removed by hand, so that the next begin call starts
  // without one.
  callout.Qry_Style().Exec_RemoveDragTracker();

  ASSERT_TRUE(callout.Exec_BeginHandleDrag(SPoint(205, 205), m_context)) << "a point inside the box";
  EXPECT_EQ(DragMode(callout), 3);
  DragTo(callout, SPoint(245, 235));
  // The drag adds the pointer's travel (245 - 205, 235 - 205) = (40, 30) to the end at (200, 200);
  // the end doesn't jump to the pointer.
  EXPECT_EQ(callout.Qry_Leader().Qry_End(), SPoint(240, 230));
  EXPECT_EQ(callout.Qry_Leader().Qry_Start(), SPoint(80, 200)) << "the spot stays";
  callout.Qry_Style().Exec_RemoveDragTracker();

  EXPECT_FALSE(callout.Exec_BeginHandleDrag(SPoint(150, 100), m_context)) << "nothing there";
}

TEST_F(kCalloutGeometryTest, ADragFromOutsideTheBoxMovesTheWholeCallout)
{
  kCallout callout(olLn(SPoint(50, 50), SPoint(200, 200)));
  callout.Exec_Layout(m_dc);
  // The press is on the leader, halfway between the grip at (50, 50) and the box centre, so
  // neither of them claims it.
  event_mouse press(&m_context, event_mouse::kLeftDown, event_mouse::kLeftButton, SPoint(100, 100), SPoint(100, 100));
  ASSERT_NE(callout.Exec_BeginDrag(press), nullptr);
  EXPECT_EQ(DragMode(callout), 1);
  callout.Exec_DragTo(SPoint(130, 90), &callout);
  // Both ends move by the pointer's travel of (30, -10), and the box centre stays on the leader's
  // end.
  EXPECT_EQ(callout.Qry_Leader().Qry_Start(), SPoint(80, 40));
  EXPECT_EQ(callout.Qry_Leader().Qry_End(), SPoint(230, 190));
  EXPECT_EQ(callout.Qry_Box().Qry_Center(), SPoint(230, 190));
}

TEST_F(kCalloutGeometryTest, RotatingSwingsTheBoxAroundTheCommentedSpot)
{
  kCallout callout(olLn(SPoint(100, 100), SPoint(1100, 100)));
  callout.SetTextAngle(0.3);
  EXPECT_EQ(callout.Qry_Center(), SPoint(100, 100));
  // The callout turns about its Qry_Center(), which is the leader's start, so the end 1000 to the
  // right comes to lie 1000 along y.
  callout.Exec_Rotate(kPi / 2);
  EXPECT_EQ(callout.Qry_Leader().Qry_Start(), SPoint(100, 100));
  EXPECT_EQ(callout.Qry_Leader().Qry_End(), SPoint(100, 1100));
  EXPECT_DOUBLE_EQ(callout.Qry_TextAngle(), 0.3) << "the text keeps its angle";
  EXPECT_TRUE(callout.Qry_IsStale());
}

TEST_F(kCalloutGeometryTest, ATransformCarriesTheReadingDirectionAndTheArrowheadSize)
{
  struct Case {
    const char* name;
    SMatrix matrix;
    double angle;
    std::int32_t size;
  };
  SMatrix turn;
  turn.SetRotation(kPi / 2, SPoint(0, 0));
  SMatrix doubling;
  doubling.SetScaling(2.0, 2.0, SPoint(0, 0));
  SMatrix mirror;
  // The two points give the mirror axis, here the y axis, so the reading direction (1, 0) becomes
  // (-1, 0), an angle of pi.
  mirror.SetReflection(SPoint(0, 0), SPoint(0, 100));
  const std::vector<Case> cases = {
      {"a quarter turn turns the text", turn, kPi / 2, 40},
      {"scaling by 2 keeps the direction and doubles the size", doubling, 0.0, 80},
      {"a mirror reverses the direction", mirror, kPi, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCallout callout(olLn(SPoint(0, 0), SPoint(1000, 0)));
    callout.Exec_Layout(m_dc);
    callout.Qry_Arrow().Style = lnTerm::kArrow;
    callout.Qry_Arrow().WidthLu = 40;
    callout.Exec_Transform(c.matrix);
    // Unlike Exec_Rotate, which leaves the text angle alone, Exec_Transform turns it with the
    // matrix.
    EXPECT_NEAR(callout.Qry_TextAngle(), c.angle, 1e-6);
    EXPECT_EQ(callout.Qry_Arrow().WidthLu, c.size);
    EXPECT_EQ(callout.Qry_Arrow().LineWidthMultiplier, 0.0);
    EXPECT_TRUE(callout.Qry_Arrow().Qry_HasFigures()) << "rebuilt at the start";
  }
}

TEST_F(kCalloutGeometryTest, ScalingLimitsTheArrowheadBetweenTwiceTheWidthAndTheLeader)
{
  struct Case {
    const char* name;
    std::int32_t leader;
    WORD width;
    std::int32_t size;
    std::int32_t expected;
  };
  // All sizes are for a factor of 2. In the second case 30 becomes 60 but the width becomes 80, so
  // the size rises to 2 * 80 = 160; in the third 40 becomes 80 but the leader is only 60 long.
  const std::vector<Case> cases = {
      {"doubled", 1000, 0, 40, 80},
      {"raised to twice the scaled width", 1000, 40, 30, 160},
      {"lowered to the scaled leader's length", 30, 0, 40, 60},
      {"no size stays without one", 1000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCallout callout(olLn(SPoint(0, 0), SPoint(c.leader, 0)));
    callout.Qry_Style().SetProfile(c.width);
    callout.Qry_Arrow().Style = lnTerm::kArrow;
    callout.Qry_Arrow().WidthLu = c.size;
    callout.Exec_Scale(2.0);
    EXPECT_EQ(callout.Qry_Arrow().WidthLu, c.expected);
    // The start lies at the origin and stays there, so the end alone shows the doubled length.
    EXPECT_EQ(callout.Qry_Leader().Qry_End(), SPoint(2 * c.leader, 0));
  }
}
}  // namespace callout_geometry_test
