/*
 * Drives an articulated symbol through whole mouse drags and checks its pose, display parts, frame
 * and recorded commands. A press picks the drag mode by what it hits, a move updates the symbol,
 * and the release makes one last move before it ends the drag in the command machine. Joint and
 * projection handles change the pose, the body moves the symbol, and the frame's handles scale or
 * rotate it. The machine is shared by the cases of one test, so a loop that counts commands clears
 * it first.
 */
#include "core/base/MathUtil.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/kRect.h"
#include "shapes-symbols/artic/ArticHandle.h"
#include "shapes-symbols/artic/tests/ArticEditFixture.h"

#include <cmath>
#include <vector>

namespace artic_drag_test {
using namespace artic_fixtures;

class ArticDragTest : public ArticEditFixture {
protected:
  // The returned vector owns the handles; a raw pointer taken from it is good only while the
  // vector lives.
  std::vector<std::unique_ptr<CHandlePoint>> Handles(kArtic& artic)
  {
    std::vector<std::unique_ptr<CHandlePoint>> handles;
    artic.Qry_HandlePoints(m_dc, handles);
    return handles;
  }
  // The rotation records of a part.
  static std::vector<double> Turns(const kArtic& artic, std::int32_t part)
  {
    std::vector<double> turns;
    for (const auto& record : artic.Qry_Poses())
      if (const auto* rotation = dynamic_cast<const kArticEvCR*>(record.get()); rotation && rotation->part == part)
        turns.push_back(rotation->angle);
    return turns;
  }
  static SPoint Tip(const kArtic& artic)
  {
    SPoint tip;
    EXPECT_TRUE(artic.Qry_ProjectionTip(tip));
    return tip;
  }
};

TEST_F(ArticDragTest, JointHandlesThenTheFrameThenTheRotationHandle)
{
  auto arm = Arm();
  const auto handles = Handles(*arm);
  // Two joint handles, eight of the frame and the rotation handle, in that order; ASSERT because
  // the indexes below rely on the count.
  ASSERT_EQ(handles.size(), 2u + 8u + 1u);
  // The joint under the primary part (index 0) has none.
  const auto* upper = dynamic_cast<const ArticHandle*>(handles[0].get());
  const auto* hand = dynamic_cast<const ArticHandle*>(handles[1].get());
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(upper->Qry_Id(), 1);
  EXPECT_EQ(upper->Qry_Position(), SPoint(150, 0));
  EXPECT_EQ(hand->Qry_Id(), 2);
  EXPECT_EQ(hand->Qry_Cursor(), 4476);
  for (std::size_t i = 2; i < 10; ++i)
    EXPECT_EQ(dynamic_cast<const ArticHandle*>(handles[i].get()), nullptr) << "the frame's own handle " << i;
  // Frame (-50, 10)-(250, -10): the side from corner 2 to corner 3 is the right one, 15 pixels on.
  const auto* turn = dynamic_cast<const ArticHandle*>(handles.back().get());
  ASSERT_NE(turn, nullptr);
  EXPECT_EQ(turn->Qry_Id(), kArtic::kRotationHandleId);
  EXPECT_EQ(turn->Qry_Position(), SPoint(265, 0));
}

TEST_F(ArticDragTest, ALeafHandleTurnsThePartAndItsSubtreeAndLeavesOneMergedRotation)
{
  auto arm = Arm();
  // Two records for one part, so that merging them on release can be seen. The grip is 100 units
  // from (50, 0), so 0.2 + 0.3 brings it to (50 + 100 cos 0.5, 100 sin 0.5), about (138, 48).
  arm->Exec_AddPose(std::make_unique<kArticEvCR>(2, 0.2));
  arm->Exec_AddPose(std::make_unique<kArticEvCR>(2, 0.3));
  arm->Exec_Rebuild();
  const SPoint grip = arm->Qry_Joints()[1]->world;
  ASSERT_EQ(grip, SPoint(138, 48)) << "the upper arm turned by 0.5 about (50, 0)";
  ASSERT_TRUE(arm->Exec_BeginHandleDrag(grip, m_context));
  EXPECT_EQ(DragMode(*arm), kArtic::kPoseDrag);
  // Straight above the pivot (50, 0). The hand's centre, 150 from the pivot, comes to (50, 150),
  // and its 100 x 20 bounds stand upright: 40 to 60 across, 100 to 200 up.
  DragTo(*arm, SPoint(50, 100));
  EXPECT_EQ(Turns(*arm, 2).size(), 2u) << "the turn is feedback until the release";
  EXPECT_NEAR(DisplayBounds(*arm, 3).top, 200, 2) << "the hand follows as feedback";
  Release(*arm, SPoint(50, 100));

  const std::vector<double> turns = Turns(*arm, 2);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_NEAR(turns[0], kPi / 2, 0.02);
  // The hand turned with the subtree of part 2; a record of its own would turn it a second time.
  EXPECT_TRUE(Turns(*arm, 3).empty());
  // The upper arm stands on (50, 0), the hand above it; the primary part stays.
  const SRect hand = DisplayBounds(*arm, 3);
  EXPECT_NEAR(hand.left, 40, 2);
  EXPECT_NEAR(hand.top, 200, 2);
  EXPECT_EQ(DisplayBounds(*arm, 1), SRect(-50, 10, 50, -10));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdDrag 7103"}));
  EXPECT_TRUE(m_machine.commands[0].snapshot) << "the symbol as it was before the drag";
  EXPECT_EQ(DragMode(*arm), 0);
}

TEST_F(ArticDragTest, TheProjectionHandleStretchesToThePointerAndSnaps)
{
  struct Case {
    const char* name;
    SPoint to;
    unsigned keys;
    SPoint tip;
  };
  // 30 degrees at 100 units from the pivot (250, 0), exactly: (336.6, 50).
  const std::vector<Case> cases = {
      {"onto the horizontal through the pivot", SPoint(452, 5), 0, SPoint(452, 0)},
      {"onto the vertical through the pivot", SPoint(254, 180), 0, SPoint(250, 180)},
      {"with the snap flag, onto 15-degree steps", SPoint(335, 53), event_mouse::kControl, SPoint(337, 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pointing = Pointing();
    ASSERT_TRUE(pointing->Exec_BeginHandleDrag(SPoint(350, 0), m_context));
    ASSERT_EQ(DragMode(*pointing), kArtic::kPoseDrag);
    // (452, 5) is 1.4 degrees off the horizontal and (254, 180) 1.3 off the vertical, near enough
    // to snap with no key. (335, 53) lies at 32 degrees, which goes to 30 only through the
    // 15-degree steps.
    DragTo(*pointing, c.to, c.keys);
    const SPoint tip = Tip(*pointing);
    EXPECT_NEAR(tip.x, c.tip.x, 2);
    EXPECT_NEAR(tip.y, c.tip.y, 2);
    // Release runs a drag step of its own, so it needs the keys again, or the last step would be
    // made without Control.
    Release(*pointing, c.to, c.keys);
    const SPoint kept = Tip(*pointing);
    EXPECT_NEAR(kept.x, c.tip.x, 2) << "the pose stays after the release";
    EXPECT_NEAR(kept.y, c.tip.y, 2);
  }
}

TEST_F(ArticDragTest, TheBodyMovesWithThePinnedTipStayingUnlessControlWasHeld)
{
  struct Case {
    const char* name;
    unsigned keys;
    SPoint tip;
  };
  const std::vector<Case> cases = {
      {"pinned", 0, SPoint(350, 0)},
      {"Control at the press: the tip goes along", event_mouse::kControl, SPoint(350, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    auto pointing = Pointing();
    // Control is in the press alone: DragTo and Release pass no keys, so the choice has to last
    // from the press.
    event_mouse press(&m_context, event_mouse::kLeftDown, event_mouse::kLeftButton | c.keys, SPoint(0, 0),
                      SPoint(0, 0));
    ASSERT_NE(pointing->Exec_BeginDrag(press), nullptr);
    EXPECT_EQ(DragMode(*pointing), kArtic::kMoveDrag);
    DragTo(*pointing, SPoint(0, 100));
    Release(*pointing, SPoint(0, 100));
    EXPECT_EQ(DisplayBounds(*pointing, 1), SRect(-50, 110, 50, 90)) << "the body moved";
    // Pinned, the hand's end goes up to (250, 100) while the tip stays at (350, 0), so the pointer
    // turns and grows from 100 to about 141 units.
    const SPoint tip = Tip(*pointing);
    EXPECT_NEAR(tip.x, c.tip.x, 2);
    EXPECT_NEAR(tip.y, c.tip.y, 2);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdDrag 7103"}));
  }
}

TEST_F(ArticDragTest, AFrameHandleOfATurnedSymbolScalesAlongItsAxesKeepingTheOppositeCorner)
{
  auto arm = Arm();
  arm->Exec_RotateAround(kPi / 6, SPoint(100, 0));
  ASSERT_NEAR(Measured(*arm, "_rotation_"), kPi / 6, 1e-3);
  // World frame corners: (left, top), (right, top), (right, bottom), (left, bottom) are the
  // rectangle's corners 0, 3, 2 and 1.
  const std::vector<SPoint> before = arm->Qry_WorldFrame();
  // Indexes 0 and 2 name the same corners in both numberings while 1 and 3 are swapped, so only 0
  // and 2 are compared with the rectangle below.
  const SPoint corner2 = before[2];
  const SPoint corner0 = before[0];
  const auto handles = Handles(*arm);
  const CHandlePoint* grip = nullptr;
  for (const auto& handle : handles)
    if (handle->Qry_Anchor() == corner2 && dynamic_cast<const ArticHandle*>(handle.get()) == nullptr)
      grip = handle.get();
  ASSERT_NE(grip, nullptr);
  ASSERT_TRUE(arm->Exec_BeginHandleDrag(grip->Qry_Position(), m_context));
  // Out along the diagonal from corner 0 through corner 2, to half as far again.
  const SPoint to(static_cast<std::int32_t>(corner0.x + 1.5 * (corner2.x - corner0.x)),
                  static_cast<std::int32_t>(corner0.y + 1.5 * (corner2.y - corner0.y)));
  // In the frame's own axes the pointer is now 450 by 30 from corner 0, against 300 by 20 before.
  DragTo(*arm, to);
  Release(*arm, to);
  // The frame becomes the rectangle that the figure's own handle move gives.
  cfRect moved(kRect(SPoint(100, 0), 300, 20, kPi / 6));
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  ASSERT_TRUE(moved.Qry_HandleAt(moved.Qry_Corner(2), kind, index, angle));
  moved.Exec_MoveHandle(to, kind, index, angle);
  const std::vector<SPoint> after = arm->Qry_WorldFrame();
  EXPECT_NEAR(after[0].x, corner0.x, 2) << "the opposite corner stays";
  EXPECT_NEAR(after[0].y, corner0.y, 2);
  EXPECT_NEAR(after[2].x, moved.Qry_Corner(2).x, 3);
  EXPECT_NEAR(after[2].y, moved.Qry_Corner(2).y, 3);
  EXPECT_NEAR(Measured(*arm, "_rotation_"), kPi / 6, 0.01) << "still turned by 30 degrees";
  // The measured width and height take in the line width, which the bare rectangle does not have.
  const double lw = arm->Qry_LineWidth();
  EXPECT_NEAR(Measured(*arm, "_width_") - lw, moved.Qry_Width(), 3);
  EXPECT_NEAR(Measured(*arm, "_height_") - lw, moved.Qry_Height(), 2);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdDrag 7103"}));
}

TEST_F(ArticDragTest, TheRotationHandleSnapsToARightAngle)
{
  struct Case {
    const char* name;
    double degrees;  // of the pointer about the centre (100, 0)
    double expected;
  };
  const std::vector<Case> cases = {
      {"88 degrees snaps to exactly 90", 88.0, kPi / 2},
      {"80 degrees stays", 80.0, 80.0 * kPi / 180.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto arm = Arm();
    ASSERT_TRUE(arm->Exec_BeginHandleDrag(SPoint(265, 0), m_context));
    ASSERT_EQ(DragMode(*arm), kArtic::kRotateDrag);
    const double radians = c.degrees * kPi / 180.0;
    // The pointer goes 100 from the centre though the handle was gripped at 165: the expected
    // rotation depends on its direction alone.
    const SPoint to(RoundToInt(100 + 100 * std::cos(radians)), RoundToInt(100 * std::sin(radians)));
    DragTo(*arm, to);
    Release(*arm, to);
    EXPECT_NEAR(Measured(*arm, "_rotation_"), c.expected, 0.01);
    // True for the snapping case alone, as both sides are the same expression. It asks for every
    // digit of the text, which the tolerance of 0.01 above does not.
    if (c.expected == kPi / 2) {
      EXPECT_EQ(Measured(*arm, "_rotation_"), 1.570796) << "exactly, as far as the text shows";
    }
  }
}
}  // namespace artic_drag_test
