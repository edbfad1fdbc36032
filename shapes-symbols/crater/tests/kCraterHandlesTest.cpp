/*
 * Checks the cursors of the bar grips, the order and position of the eight grips, and a drag of
 * the rotation grip. Grips 0 to 3 stand on the rim's sides, 4 rotates, 5 and 6 belong to the
 * dimension lines and 7 to the depth line.
 */
#include "geometry/figures/handles/CBarHandlePoint.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"

#include <cmath>
#include <numbers>

namespace crater_handles_test {

TEST(CraterBarCursorTest, FifteenDegreeStepsOverHalfATurn)
{
  constexpr double kDegree = std::numbers::pi / 180.0;
  struct Case {
    const char* name;
    double direction;
    int cursor;
  } const cases[] = {
      {"0", 0.0, 4701},
      {"22.5", 22.5 * kDegree, 4702},
      {"23", 23.0 * kDegree, 4703},
      {"172", 172.0 * kDegree, 4712},
      {"173", 173.0 * kDegree, 4701},
      {"180", std::numbers::pi, 4701},
      {"225 reads as 45", 225.0 * kDegree, 4704},
      {"-90 reads as 90", -90.0 * kDegree, 4707},
      {"three turns and 30", 6 * std::numbers::pi + 30.0 * kDegree, 4703},
      {"beyond three corrections", 20 * std::numbers::pi + 30.0 * kDegree, 4701},
      {"next to a whole turn", 2 * std::numbers::pi - 0.004, 4701},
  };
  // Cursors 4701 to 4712 stand for 0 to 165 degrees, and a direction and its opposite share one.
  // 23 / 15 is 1.53 and goes to step 2, 4703, while 22.5 stays at 4702; 173 / 15 is 11.53, goes to
  // step 12 and wraps to 4701. Three whole turns are still reduced, but ten fall back to 4701.
  for (const Case& c : cases)
    EXPECT_EQ(CraterBarCursor(c.direction), c.cursor) << c.name;
}

class kCraterHandlesTest : public LineEditFixture {};

TEST_F(kCraterHandlesTest, FourBarGripsThenRotationDimensionAndDepthGrips)
{
  kCrater crater(SRect(-300, 700, 700, -300), 300.0);
  crater.Qry_Style().SetProfile(4);
  std::vector<std::unique_ptr<CHandlePoint>> handles;
  crater.Qry_HandlePoints(m_dc, handles);
  ASSERT_EQ(handles.size(), 8u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NE(dynamic_cast<const CBarHandlePoint*>(handles[i].get()), nullptr) << i;
  // Sides' midpoints of the 1000 x 1000 rectangle about (200, 200).
  std::vector<SPoint> middles;
  for (std::size_t i = 0; i < 4; ++i)
    middles.push_back(handles[i]->Qry_Position());
  // Only the set of midpoints is fixed here, not which side comes first.
  EXPECT_TRUE(std::ranges::is_permutation(
      middles, std::vector<SPoint>{SPoint(200, 700), SPoint(700, 200), SPoint(200, -300), SPoint(-300, 200)}));
  EXPECT_EQ(handles[0]->Qry_Cursor(), 4701);
  EXPECT_EQ(handles[1]->Qry_Cursor(), 4707);
  // The rotation grip: ceil(500 + 12 pixels) right of the centre.
  EXPECT_EQ(handles[4]->Qry_Position(), SPoint(200 + 512, 200));
  EXPECT_EQ(handles[4]->Qry_Cursor(), kCrater::kRotateCursor);
  // Dimension line 1's grip: its labelled end moved inward by 2 and then 9 units.
  const olLn& line = *crater.Qry_Line(0);
  SPoint grip = line.Qry_Start();
  // Two moves rather than one of 11, because each lands on whole units and the rounding can
  // differ.
  grip.MoveToward(line.Qry_End(), 2.0);
  grip.MoveToward(line.Qry_End(), 9.0);
  EXPECT_EQ(handles[5]->Qry_Position(), grip);
  EXPECT_NE(dynamic_cast<const CCircleHandlePoint*>(handles[6].get()), nullptr);
  EXPECT_NE(dynamic_cast<const CRectHandlePoint*>(handles[7].get()), nullptr);
  EXPECT_EQ(handles[7]->Qry_Position(), SPoint(200, 200 - 300));
  EXPECT_EQ(handles[7]->Qry_Cursor(), kCrater::kDepthCursor);
}

TEST_F(kCraterHandlesTest, TheRotationGripTurnsFromThePressEachStepAndSnaps)
{
  kCrater crater(SRect(100, 300, 300, 100), 300.0);
  crater.Exec_BuildHandles(m_dc);
  // Radius 100 plus 12, to the right of the centre (200, 200).
  const SPoint grip(312, 200);
  ASSERT_TRUE(crater.Exec_BeginHandleDrag(grip, m_context));
  // Two steps: the second starts again from the press, so the result is that of the last point.
  for (const SPoint& to : {SPoint(300, 300), SPoint(202, 390)}) {
    // From the grip at 0 degrees the steps lead to 45 and about 89.4 degrees. Added up they would
    // come to 134; taken from the press, the last alone counts and snaps to 90.
    event_mouse move(&m_context, event_mouse::kMove, event_mouse::kLeftButton, to, grip);
    crater.Exec_DragMove(move, &crater);
  }
  EXPECT_NEAR(crater.Qry_Rim().Qry_Rotation(), std::numbers::pi / 2, 1e-7) << "snapped to a quarter turn";
  event_mouse up(&m_context, event_mouse::kLeftUp, 0, SPoint(202, 390), grip);
  crater.Exec_EndDrag(up, m_machine);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"kCmdDrag 7103"});
  EXPECT_FALSE(crater.Qry_HandlePoint(0).has_value()) << "handles reset at the end";
  // The depth line pointed down at 270 degrees; the quarter turn brings it to the right, still 300
  // long.
  EXPECT_EQ(crater.Qry_Line(2)->Qry_Start(), SPoint(200 + 300, 200)) << "rebuilt";
}
}  // namespace crater_handles_test
