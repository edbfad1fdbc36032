/*
 * Checks how a mouse point is pulled onto an anchor's axes or onto a target point, with closeness
 * measured in device pixels, not logical units. The fixture's At builds the events and ties them
 * to the fixture's window, whose scale turns coordinate differences into pixels. The snapped flags
 * are both input and result: they block further snapping and report what has been snapped.
 */
#include "geometry/figures/event_mouse.h"

#include "geometry/figures/tests/FakeFigureContext.h"

#include <gtest/gtest.h>

namespace {
// Two logical units per device pixel.
class EventSnapTest : public ::testing::Test {
protected:
  // At this scale 6 units are 3 pixels, so code that compared plain units with the pixel limit
  // would fail the tables below.
  void SetUp() override { window.dc.unitsPerPixel = 2.0; }
  event_mouse At(SPoint point, bool xSnapped = false, bool ySnapped = false)
  {
    event_mouse event;
    event.point = point;
    event.xSnapped = xSnapped;
    event.ySnapped = ySnapped;
    // The event keeps the address of the fixture's member, so it must not outlive the test.
    event.context = &window;
    return event;
  }
  FakeWindow window;
};

TEST_F(EventSnapTest, SnapToAxisAlignsWithTheAnchorWhenClose)
{
  struct Case {
    SPoint point;
    bool xSnapped, ySnapped;  // before
    SPoint result;
    bool xAfter, yAfter;
  };
  // Two rules show here: the 3-pixel rows snap by distance, while the 400-unit rows lie 6 pixels
  // off and snap by angle, atan(12 / 400) being 1.7 degrees. The last row shows that a snapped y
  // does not stop x from snapping.
  const Case cases[] = {
      {SPoint(6, 100), false, false, SPoint(0, 100), true, false},   // 3 pixels right of the anchor
      {SPoint(8, 100), false, false, SPoint(8, 100), false, false},  // 4 pixels, 4.6 degrees off vertical
      {SPoint(100, 7), false, false, SPoint(100, 0), false, true},   // 3 pixels above
      {SPoint(400, 12), false, false, SPoint(400, 0), false, true},  // 1.7 degrees off horizontal
      {SPoint(12, 400), false, false, SPoint(0, 400), true, false},  // 1.7 degrees off vertical
      {SPoint(200, 200), false, false, SPoint(200, 200), false, false},
      {SPoint(6, 100), true, true, SPoint(6, 100), true, true},  // already snapped on both axes
      {SPoint(6, 100), false, true, SPoint(0, 100), true, true},
  };
  for (const Case& c : cases) {
    event_mouse event = At(c.point, c.xSnapped, c.ySnapped);
    event.SnapToAxis(SPoint(0, 0));
    EXPECT_EQ(event.point, c.result) << c.point.x << "," << c.point.y;
    EXPECT_EQ(event.xSnapped, c.xAfter) << c.point.x << "," << c.point.y;
    EXPECT_EQ(event.ySnapped, c.yAfter) << c.point.x << "," << c.point.y;
  }
}

TEST_F(EventSnapTest, SnapToPointNeedsUnderFourPixelsOnBothAxesAndNoSnapYet)
{
  struct Case {
    SPoint point;
    bool xSnapped;
    bool snaps;
  };
  // Against (10, 10), a difference of 7 units is 3.5 pixels and snaps, while 8 units is exactly 4
  // and does not. The last row is 1 pixel away but refused because x is already snapped.
  const Case cases[] = {
      {SPoint(16, 4), false, true},   {SPoint(18, 10), false, false}, {SPoint(10, 17), false, true},
      {SPoint(10, 18), false, false}, {SPoint(12, 12), true, false},
  };
  for (const Case& c : cases) {
    event_mouse event = At(c.point, c.xSnapped);
    EXPECT_EQ(event.SnapToPoint(SPoint(10, 10)), c.snaps) << c.point.x << "," << c.point.y;
    EXPECT_EQ(event.point, c.snaps ? SPoint(10, 10) : c.point);
    EXPECT_EQ(event.xSnapped && event.ySnapped, c.snaps);
  }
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
