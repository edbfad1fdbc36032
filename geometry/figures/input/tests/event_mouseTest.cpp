/*
 * Checks how a mouse event moves its point onto an axis, a point or a candidate coordinate, and
 * how two flags record which axes are fixed. The fixture's scale turns pixel limits into logical
 * distances: 6 units are 3 pixels and still snap, 8 are 4 pixels and do not. The flags are input
 * as well as result, since an axis marked as snapped turns down a later snap; the order of snap
 * calls therefore decides the outcome.
 */
#include "geometry/figures/input/event_mouse.h"

#include "geometry/figures/tests/FakeFigureContext.h"

#include <gtest/gtest.h>

namespace {
// Two logical units per device pixel.
class EventSnapTest : public ::testing::Test {
protected:
  void SetUp() override { window.dc.unitsPerPixel = 2.0; }
  event_mouse At(SPoint point, bool xSnapped = false, bool ySnapped = false)
  {
    event_mouse event;
    event.point = point;
    event.xSnapped = xSnapped;
    event.ySnapped = ySnapped;
    event.context = &window;
    return event;
  }
  FakeWindow window;
};

// Two separate rules let an axis snap: a distance under 4 pixels, or a direction close enough to
// the axis. (400, 12) is 6 pixels off the horizontal and snaps through its angle alone, while (8,
// 100) fails both, at 4 pixels and 4.6 degrees.
TEST_F(EventSnapTest, SnapToAxisAlignsWithTheAnchorWhenClose)
{
  struct Case {
    SPoint point;
    bool xSnapped, ySnapped;  // before
    SPoint result;
    bool xAfter, yAfter;
  };
  const Case cases[] = {
      {SPoint(6, 100), false, false, SPoint(0, 100), true, false},   // 3 pixels right of the anchor
      {SPoint(8, 100), false, false, SPoint(8, 100), false, false},  // 4 pixels, 4.6 degrees off vertical
      {SPoint(100, 7), false, false, SPoint(100, 0), false, true},   // 3 pixels above
      {SPoint(400, 12), false, false, SPoint(400, 0), false, true},  // 1.7 degrees off horizontal
      {SPoint(12, 400), false, false, SPoint(0, 400), true, false},  // 1.7 degrees off vertical
      {SPoint(200, 200), false, false, SPoint(200, 200), false, false},
      {SPoint(6, 100), true, true, SPoint(6, 100), true, true},  // already snapped on both axes
      {SPoint(6, 100), false, true, SPoint(0, 100), true, true},
      {SPoint(0, 0), false, false, SPoint(0, 0), true, true},        // on the anchor: both flags, no move
      {SPoint(12, 400), true, false, SPoint(12, 400), true, false},  // x already snapped keeps its x
      {SPoint(4, 6), false, false, SPoint(0, 6), true, false},       // close on both axes: only x moves
  };
  for (const Case& c : cases) {
    event_mouse event = At(c.point, c.xSnapped, c.ySnapped);
    event.SnapToAxis(SPoint(0, 0));
    EXPECT_EQ(event.point, c.result) << c.point.x << "," << c.point.y;
    EXPECT_EQ(event.xSnapped, c.xAfter) << c.point.x << "," << c.point.y;
    EXPECT_EQ(event.ySnapped, c.yAfter) << c.point.x << "," << c.point.y;
  }
}

// From (10, 10), the point (16, 4) is 3 pixels away on each axis and (10, 17) is 3.5 pixels above,
// so both snap; 4 pixels on one axis are enough to refuse.
TEST_F(EventSnapTest, SnapToPointNeedsUnderFourPixelsOnBothAxesAndNoSnapYet)
{
  struct Case {
    SPoint point;
    bool xSnapped;
    bool snaps;
  };
  const Case cases[] = {
      {SPoint(16, 4), false, true},   {SPoint(18, 10), false, false}, {SPoint(10, 17), false, true},
      {SPoint(10, 18), false, false}, {SPoint(12, 12), true, false},
  };
  for (const Case& c : cases) {
    event_mouse event = At(c.point, c.xSnapped);
    EXPECT_EQ(event.SnapToPoint(SPoint(10, 10)), c.snaps) << c.point.x << "," << c.point.y;
    EXPECT_EQ(event.point, c.snaps ? SPoint(10, 10) : c.point);
    // A refused snap must not set the missing flag either: the case that starts with x snapped has
    // to end with y still clear.
    EXPECT_EQ(event.xSnapped && event.ySnapped, c.snaps);
  }
}

TEST_F(EventSnapTest, SnapToXAndYTakeACandidateUnderFourPixelsOnAnUnsnappedAxis)
{
  struct Case {
    const char* name;
    bool y;  // SnapToY, else SnapToX
    std::int32_t candidate;
    bool snappedBefore;
    SPoint result;
  };
  const Case cases[] = {
      {"x at 3 pixels", false, 16, false, SPoint(16, 20)},    {"x at 4 pixels", false, 18, false, SPoint(10, 20)},
      {"x already snapped", false, 12, true, SPoint(10, 20)}, {"y at 3 pixels", true, 26, false, SPoint(10, 26)},
      {"y at 4 pixels", true, 28, false, SPoint(10, 20)},
  };
  for (const Case& c : cases) {
    event_mouse event = At(SPoint(10, 20), !c.y && c.snappedBefore, c.y && c.snappedBefore);
    if (c.y)
      event.SnapToY(c.candidate);
    else
      event.SnapToX(c.candidate);
    EXPECT_EQ(event.point, c.result) << c.name;
    // Each candidate differs from the starting coordinate, so a point that moved proves that the
    // snap was taken and the flag is due.
    EXPECT_EQ(c.y ? event.ySnapped : event.xSnapped, c.snappedBefore || event.point != SPoint(10, 20)) << c.name;
  }
}

TEST_F(EventSnapTest, SnapToPointAfterSnapToXFindsTheXFixed)
{
  event_mouse event = At(SPoint(11, 11));
  event.SnapToX(10);
  ASSERT_TRUE(event.xSnapped);
  // The point is now half a pixel from the target, so only the x flag can be the reason for the
  // refusal.
  EXPECT_FALSE(event.SnapToPoint(SPoint(10, 10)));
  EXPECT_EQ(event.point, SPoint(10, 11));
}

TEST_F(EventSnapTest, SnapToAxisRotatedGuidesAlongTheTurnedAxes)
{
  const double quarterTurn = 0.7853981633974483;
  // (100, 104) is 4 / sqrt(2) = 2.8 units, or 1.4 pixels, off the diagonal, and its foot on the
  // diagonal is (102, 102).
  event_mouse nearDiagonal = At(SPoint(100, 104));
  nearDiagonal.SnapToAxisRotated(SPoint(0, 0), quarterTurn);
  EXPECT_EQ(nearDiagonal.point, SPoint(102, 102));
  EXPECT_TRUE(nearDiagonal.ySnapped) << "the turned y axis";
  EXPECT_FALSE(nearDiagonal.xSnapped);

  event_mouse away = At(SPoint(100, 300));
  away.SnapToAxisRotated(SPoint(0, 0), quarterTurn);
  EXPECT_EQ(away.point, SPoint(100, 300)) << "restored exactly, without the rounding of two turns";
  EXPECT_FALSE(away.xSnapped || away.ySnapped);

  // SnapToAxis sets both flags for a point on its anchor; the turned variant leaves both clear.
  event_mouse onAnchor = At(SPoint(5, 5));
  onAnchor.SnapToAxisRotated(SPoint(5, 5), quarterTurn);
  EXPECT_FALSE(onAnchor.xSnapped || onAnchor.ySnapped);
}

TEST_F(EventSnapTest, KeyFlagsAndSnapPoint)
{
  event_mouse event = At(SPoint(1, 1));
  event.keyFlags = event_mouse::kLeftButton | event_mouse::kControl;
  EXPECT_TRUE(event.IsLeftButtonDown());
  EXPECT_TRUE(event.IsControlDown());
  event.keyFlags = 0;
  EXPECT_FALSE(event.IsLeftButtonDown());
  event.SetSnapPoint(SPoint(7, 8));
  EXPECT_EQ(event.point, SPoint(7, 8));
  EXPECT_TRUE(event.xSnapped);
  EXPECT_TRUE(event.ySnapped);
}
}  // namespace
