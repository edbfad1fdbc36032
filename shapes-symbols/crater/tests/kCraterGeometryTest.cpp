/*
 * Checks how a crater's rim, three angles and depth determine its three lines, and that creating,
 * dragging, scaling, transforming, moving and rotating keep them in step. Angles 0 and 1 place
 * dimension lines across the rim; angle 2 and the depth place the depth line, which ends at the
 * centre. Coordinates are whole units with y upwards, so expected ends are rounded.
 */
#include "core/base/MathUtil.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"

#include <cmath>
#include <numbers>

namespace crater_geometry_test {

// A crater 1000 x 1000 about (200, 200), depth 2500.
kCrater RoundCrater()
{
  return kCrater(SRect(-300, 700, 700, -300), 2500.0);
}

class kCraterGeometryTest : public LineEditFixture {
protected:
  // Presses on the grip at the point, drags to the target and lets go.
  void DragGrip(kCrater& crater, const SPoint& grip, const SPoint& target)
  {
    // The grip must be hit first, because the move and the release act on the drag it begins. A
    // miss ends this helper only, not the calling test.
    ASSERT_TRUE(crater.Exec_BeginHandleDrag(grip, m_context));
    event_mouse move(&m_context, event_mouse::kMove, 0, target, grip);
    crater.Exec_DragMove(move, &crater);
    event_mouse up(&m_context, event_mouse::kLeftUp, 0, target, grip);
    crater.Exec_EndDrag(up, m_machine);
  }
};

TEST_F(kCraterGeometryTest, TheDefaultLinesCrossTheRimAt165And75DegreesAndTheDepthLineHangsFiveRadiiDown)
{
  const kCrater crater = RoundCrater();
  // The radians are 11/12, 5/12 and 3/2 of pi: 165, 75 and 270 degrees.
  EXPECT_EQ(crater.Qry_Angle(0), 2.8797932657906435);
  EXPECT_EQ(crater.Qry_Angle(1), 1.3089969389957472);
  EXPECT_EQ(crater.Qry_Angle(2), 4.71238898038469);
  const SPoint centre(200, 200);
  struct Case {
    const char* name;
    int line;
    SPoint start;
    SPoint end;
  } const cases[] = {
      // 500 cos 165 = -482.96, 500 sin 165 = 129.41.
      {"dimension line 1", 0, SPoint(200 - 483, 200 + 129), SPoint(200 + 483, 200 - 129)},
      // 500 cos 75 = 129.41, 500 sin 75 = 482.96.
      {"dimension line 2", 1, SPoint(200 + 129, 200 + 483), SPoint(200 - 129, 200 - 483)},
      {"depth line", 2, SPoint(200, 200 - 2500), centre},
  };
  for (const Case& c : cases) {
    const olLn* line = crater.Qry_Line(c.line);
    ASSERT_NE(line, nullptr) << c.name;
    EXPECT_EQ(line->Qry_Start(), c.start) << c.name;
    EXPECT_EQ(line->Qry_End(), c.end) << c.name;
  }
}

TEST_F(kCraterGeometryTest, ARimWithoutWidthHasNoLinesAndNoLineGrips)
{
  kCrater crater(SRect(100, 500, 100, 0), 300.0);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(crater.Qry_Line(i), nullptr) << i;
  std::vector<std::unique_ptr<CHandlePoint>> handles;
  crater.Qry_HandlePoints(m_dc, handles);
  // A crater with all its lines has eight grips; those of the three missing lines drop out.
  EXPECT_EQ(handles.size(), 5u) << "four bar grips and the rotation grip only";
}

TEST_F(kCraterGeometryTest, DrawingTheRimMakesTheDepthThreeQuartersOfItsHeight)
{
  kCrater crater;
  const SPoint from(100, 100);
  const SPoint to(300, 900);
  event_mouse down(&m_context, event_mouse::kLeftDown, 0, from, from);
  event_mouse move(&m_context, event_mouse::kMove, event_mouse::kLeftButton, to, from);
  event_mouse up(&m_context, event_mouse::kLeftUp, 0, to, from);
  // Creation may end at any of the three steps, so each further event is sent only while it is
  // unfinished.
  bool ended = crater.Exec_CreateStep(down, m_machine);
  if (!ended)
    ended = crater.Exec_CreateStep(move, m_machine);
  if (!ended)
    ended = crater.Exec_CreateStep(up, m_machine);
  ASSERT_TRUE(ended);
  ASSERT_EQ(crater.Qry_Rim().Qry_Height(), 800);
  // The rim runs from y = 100 to 900, so its height is 800 and the depth 0.75 x 800 = 600.
  EXPECT_EQ(crater.Qry_Depth(), 600.0);
  ASSERT_NE(crater.Qry_Line(2), nullptr) << "lines rebuilt";
  EXPECT_EQ(crater.Qry_Line(2)->Qry_Length(), 600.0);
}

TEST_F(kCraterGeometryTest, ADimensionGripOfAnElongatedTurnedRimStoresTheParameterAngleThePointerShows)
{
  kCrater crater(SRect(-1000, 500, 1000, -500), 300.0);
  crater.Exec_Rotate(std::numbers::pi / 6);
  std::vector<std::unique_ptr<CHandlePoint>> handles;
  crater.Exec_BuildHandles(m_dc);
  crater.Exec_CalcHandlePoints(m_dc);
  ASSERT_TRUE(crater.Qry_HandlePoint(1).has_value());
  const SPoint grip = *crater.Qry_HandlePoint(1);
  // The pointer on the rim point of parameter 40 degrees, far from where the circle's angle would be.
  const double wanted = 40.0 * std::numbers::pi / 180.0;
  // On the unturned 2000 x 1000 rim, parameter 40 degrees gives (1000 cos 40, 500 sin 40), about
  // (766, 321), which is seen from the centre at only 23 degrees. Storing the plain pointer angle
  // would therefore fail the check below.
  const SPoint target = crater.Qry_Rim().Qry_PointAtParameter(wanted);
  DragGrip(crater, grip, target);
  // The target is rounded to whole units, and one unit along the rim here is about 0.0013 radians.
  EXPECT_NEAR(crater.Qry_Angle(0), wanted, 0.002);
  ASSERT_NE(crater.Qry_Line(0), nullptr);
  EXPECT_LE(SPoint::Distance(crater.Qry_Line(0)->Qry_Start(), target), 2.0) << "the line's end follows the grip";
  EXPECT_EQ(Recorded(), std::vector<std::string>{"kCmdDrag 7103"});
}

TEST_F(kCraterGeometryTest, TheDepthGripSetsAngleAndDepthAndSnapsToTheAxisThroughTheCentre)
{
  kCrater crater = RoundCrater();
  const SPoint grip = crater.Qry_Line(2)->Qry_Start();
  // Handles must exist before a drag can hit one; a finished drag resets them, so they are built
  // again for the second.
  crater.Exec_BuildHandles(m_dc);
  DragGrip(crater, grip, SPoint(200 + 1200, 200));
  EXPECT_NEAR(crater.Qry_Angle(2), 0.0, 1e-12);
  EXPECT_EQ(crater.Qry_Depth(), 1200.0);
  EXPECT_EQ(crater.Qry_Line(2)->Qry_Start(), SPoint(1400, 200));

  // A point a little off the vertical snaps onto it.
  crater.Exec_BuildHandles(m_dc);
  // The pointer is 3 units aside over a height of 900, about 0.2 degrees from the vertical.
  DragGrip(crater, SPoint(1400, 200), SPoint(203, 200 + 900));
  EXPECT_NEAR(crater.Qry_Angle(2), std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(crater.Qry_Line(2)->Qry_Start(), SPoint(200, 200 + static_cast<int>(crater.Qry_Depth())));
}

TEST_F(kCraterGeometryTest, ScalingByOneChangesNothingAndByTwoDoublesTheDepth)
{
  kCrater crater = RoundCrater();
  crater.Exec_Scale(1.0);
  EXPECT_EQ(crater.Qry_Depth(), 2500.0);
  EXPECT_EQ(crater.Qry_Rim().Qry_Width(), 1000);
  crater.Exec_Scale(2.0);
  EXPECT_EQ(crater.Qry_Depth(), 5000.0);
  EXPECT_EQ(crater.Qry_Rim().Qry_Width(), 2000);
  EXPECT_EQ(crater.Qry_Line(2)->Qry_Length(), 5000.0);
}

TEST_F(kCraterGeometryTest, ATransformTakesTheTransformedDepthLinesLengthAsDepth)
{
  kCrater crater = RoundCrater();
  // Three times as wide and half as high about the centre: the vertical depth line halves.
  SMatrix matrix;
  matrix.SetScaling(3.0, 0.5, SPoint(200, 200));
  crater.Exec_Transform(matrix);
  // 2500 x 0.5 = 1250: the width's factor of 3 has no part in it, as the line lies along y.
  EXPECT_EQ(crater.Qry_Depth(), 1250.0);
  EXPECT_EQ(crater.Qry_Line(2)->Qry_Length(), 1250.0);
}

TEST_F(kCraterGeometryTest, RotatingTurnsTheRimAboutItsCentreAndMovingMovesEverything)
{
  kCrater crater = RoundCrater();
  crater.Exec_Offset(SPoint(100, -50));
  EXPECT_EQ(crater.Qry_Center(), SPoint(300, 150));
  EXPECT_EQ(crater.Qry_Line(2)->Qry_Start(), SPoint(300, 150 - 2500));
  // For the depth line, 270 degrees plus 90 comes to 360, which points along positive x.
  crater.Exec_Rotate(std::numbers::pi / 2);
  EXPECT_EQ(crater.Qry_Center(), SPoint(300, 150));
  EXPECT_NEAR(crater.Qry_Rim().Qry_Rotation(), std::numbers::pi / 2, 1e-9);
  // The depth angle is a parameter angle: it turns with the rim, to the right of the centre.
  EXPECT_EQ(crater.Qry_Line(2)->Qry_Start(), SPoint(300 + 2500, 150));
}
}  // namespace crater_geometry_test
