/*
 * Checks the geometry, hit areas, cursor choice and drawing calls of the handle kinds against a
 * fake context that logs each call as text. The fixture sets scale, origin, radius and touch mode
 * before each test, and the expected numbers follow from those four. Handles compute their
 * geometry at construction, so a test that changes the scale or radius does so before it builds
 * its handle. The log grows across draws, so tests that draw twice clear it in between.
 */
#include "core/display/HandleRadius.h"
#include "core/settings/CachedSettings.h"
#include "geometry/figures/handles/CArrowHandlePoint.h"
#include "geometry/figures/handles/CBarHandlePoint.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/handles/CDiamondHandlePoint.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/handles/CSplitHandlePoint.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "profile/ProfileFile.h"
#include "tests/support/TempProfile.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// Two logical units per pixel, the world origin at device (0, 100): world (200, 100) is device
// (100, 50).
class HandlePointTest : public ::testing::Test {
protected:
  // Radius and touch mode are set through free functions and outlive the fixture, so each test
  // starts by fixing both.
  void SetUp() override
  {
    dc.unitsPerPixel = 2.0;
    dc.origin = POINT{0, 100};
    SetHandleRadius(3);
    SetTouchScreenMode(false);
  }
  // Puts the shared radius and touch mode back, so later tests do not inherit the values used
  // here.
  void TearDown() override
  {
    SetHandleRadius(kMinHandleRadius);
    ForgetTouchScreenMode();
  }

  // The test framework builds a new fixture for each test, so the profile and the call log start
  // fresh.
  TempProfile profile;
  FakeFigureContext dc;
  const SPoint grip{200, 100};
};

// Each point is written as a space and then x,y, which is why the expected corner texts begin with
// a space.
std::string CornerText(const POINT* points, std::size_t count)
{
  return FakeFigureContext::Text(points, count);
}

TEST_F(HandlePointTest, SquareAroundTheDevicePointWithExclusiveRightAndBottom)
{
  const CHandlePoint handle(grip, SPoint(1, 1), nullptr, 32515, 2, 4, dc, 9);
  // x is 200 / 2 = 100; y is 100 - 100 / 2 = 50, because device y runs downwards from the origin
  // at 100.
  EXPECT_EQ(handle.Qry_DevicePoint().x, 100);
  EXPECT_EQ(handle.Qry_DevicePoint().y, 50);
  const RECT& r = handle.Qry_DeviceRect();
  EXPECT_EQ(FakeFigureContext::Text(r), "97,47,104,54");
  // Corners (97, 47) and (104, 54) mapped back.
  EXPECT_EQ(handle.Qry_WorldRect(), SRect(194, 106, 208, 92));
  EXPECT_EQ(handle.Qry_Anchor(), SPoint(1, 1));
  EXPECT_EQ(handle.Qry_Direction(), 4);
  EXPECT_EQ(handle.Qry_Index(), 9);
  EXPECT_EQ(handle.Qry_Flag(), 0);
  // The base kind draws nothing, so the log must stay empty.
  handle.Draw(dc);
  EXPECT_TRUE(dc.calls.empty());
}

// Runs the radius from the profile through the settings refresh into a handle: "9" is cut to 5, so
// the square spans 95 to 106, and "-2" is raised to 3.
TEST_F(HandlePointTest, RadiusSettingIsKeptWithinThreeToFive)
{
  struct Case {
    const char* setting;
    int radius;
  };
  const Case cases[] = {{"9", 5}, {"1", 3}, {"4", 4}, {"-2", 3}};
  for (const Case& c : cases) {
    // A failed write would leave the earlier setting in force and make the checks below
    // meaningless, so it ends the test.
    ASSERT_TRUE(profile::WriteString(profile.File(), "Visual", "HandleRadius", c.setting));
    CachedSettings settings;
    settings.Refresh(profile.File().parent_path().string());
    // Built after the refresh, because a handle reads the radius once, in its constructor.
    const CHandlePoint handle(grip, grip, nullptr, 32515, 2, 0, dc, -1);
    const RECT& r = handle.Qry_DeviceRect();
    EXPECT_EQ(r.left, 100 - c.radius) << c.setting;
    EXPECT_EQ(r.right, 100 + c.radius + 1) << c.setting;
  }
}

TEST_F(HandlePointTest, HitAreaIsTheWorldSquareWidenedThreefoldInTouchMode)
{
  const CHandlePoint handle(grip, grip, nullptr, 32515, 2, 0, dc, -1);
  const SRect w = handle.Qry_WorldRect();
  // The square is 14 units wide, so the margin is 42, and the same margin applies above and below.
  const int d = 3 * (w.right - w.left);
  struct Case {
    SPoint point;
    bool normal;
    bool touch;
  };
  // The rectangle is x 194 to 208 and y 92 to 106. The cases take two of its corners, a point one
  // unit outside, the far corner of the widened area at (250, 50), and points one unit past the
  // margin at x 251 and y 149.
  const Case cases[] = {
      {SPoint(w.left, w.top), true, true},
      {SPoint(w.right, w.bottom), true, true},
      {SPoint(w.left - 1, w.top), false, true},
      {SPoint(w.right + d, w.bottom - d), false, true},
      {SPoint(w.right + d + 1, w.bottom), false, false},
      {SPoint(w.left, w.top + d + 1), false, false},
  };
  for (const Case& c : cases) {
    // One handle serves both modes, which shows that the mode is read at each hit test and not
    // stored.
    SetTouchScreenMode(false);
    EXPECT_EQ(handle.HitTest(c.point), c.normal) << c.point.x << "," << c.point.y;
    SetTouchScreenMode(true);
    EXPECT_EQ(handle.HitTest(c.point), c.touch) << c.point.x << "," << c.point.y;
  }
}

TEST_F(HandlePointTest, TouchModeWidensATenUnitHandleByThirtyOnEachSide)
{
  // 10/7 units per pixel makes the 7-pixel grip 10 units wide.
  dc.unitsPerPixel = 10.0 / 7.0;
  dc.origin = POINT{0, 0};
  const CHandlePoint handle(SPoint(0, 0), SPoint(0, 0), nullptr, 32515, 2, 0, dc, -1);
  const SRect w = handle.Qry_WorldRect();
  // The margins of 30 and 31 below rest on this width, so the test stops if rounding gives
  // another.
  ASSERT_EQ(w.right - w.left, 10);
  SetTouchScreenMode(true);
  EXPECT_TRUE(handle.HitTest(SPoint(w.right + 30, w.top + 30)));
  EXPECT_TRUE(handle.HitTest(SPoint(w.left - 30, w.bottom - 30)));
  EXPECT_FALSE(handle.HitTest(SPoint(w.right + 31, w.top)));
  EXPECT_FALSE(handle.HitTest(SPoint(w.left, w.bottom - 31)));
}

TEST_F(HandlePointTest, SquareAndCircleHandlesFillTheDeviceRectangle)
{
  const CRectHandlePoint square(grip, grip, nullptr, 32515, 3, 0, dc);
  // This cursor lies outside the system range, yet the handle can be built and drawn: the cursor
  // is looked up only when one is picked.
  const CCircleHandlePoint circle(grip, grip, nullptr, 4476, 3, 0, dc);
  EXPECT_EQ(square.Qry_Index(), -1);
  EXPECT_EQ(circle.Qry_Index(), -1);
  square.Draw(dc);
  circle.Draw(dc);
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"DeviceRectangle 97,47,104,54", "DeviceEllipse 97,47,104,54"}));
}

TEST_F(HandlePointTest, DiamondCornersLieOnePixelBeyondTheRadius)
{
  // Set before the handle is built; the corners then lie 4 + 1 = 5 pixels from the device point.
  SetHandleRadius(4);
  const CDiamondHandlePoint diamond(grip, grip, nullptr, dc);
  EXPECT_EQ(diamond.Qry_DeviceCorners()[0].y, 50 - 5);
  EXPECT_EQ(CornerText(diamond.Qry_DeviceCorners().data(), 4), " 100,45 105,50 100,55 95,50");
  EXPECT_EQ(diamond.Qry_Cursor(), 32515);
  EXPECT_EQ(diamond.Qry_Priority(), 2);
  EXPECT_EQ(diamond.Qry_Direction(), 0);
  EXPECT_EQ(diamond.Qry_Index(), -1);
  diamond.Draw(dc);
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"DevicePolygon 100,45 105,50 100,55 95,50"}));
}

TEST_F(HandlePointTest, HighestPriorityWithALoadableCursorChoosesTheCursor)
{
  // Both cursors are system cursors, so they load without a library and priority alone decides.
  const CRectHandlePoint low(grip, grip, nullptr, 32512, 2, 0, dc);
  const CRectHandlePoint high(grip, grip, nullptr, 32644, 3, 0, dc);
  // Both orders must end alike: low first raises the priority from 0 to 2 and then 3, while high
  // first goes to 3 at once and 2 cannot replace it.
  for (bool highFirst : {false, true}) {
    CursorChoice choice;
    (highFirst ? high : low).PickCursor(choice);
    (highFirst ? low : high).PickCursor(choice);
    EXPECT_EQ(choice.cursor, 32644);
    EXPECT_EQ(choice.priority, 3);
  }
  // Equal priority does not take over.
  CursorChoice choice{32512, 3};
  high.PickCursor(choice);
  EXPECT_EQ(choice.cursor, 32512);
  // A library cursor with no library loaded does not load, whatever its priority.
  const CRectHandlePoint missing(grip, grip, nullptr, 4290, 9, 0, dc);
  // Priority 9 beats 1, so only the failed load can keep the old cursor; neither field may change.
  CursorChoice before{32512, 1};
  missing.PickCursor(before);
  EXPECT_EQ(before.cursor, 32512);
  EXPECT_EQ(before.priority, 1);
  // The last system number loads; the next one falls through to the library, which is absent.
  EXPECT_TRUE(CHandlePoint::CursorLoads(32651));
  EXPECT_FALSE(CHandlePoint::CursorLoads(32652));
}

TEST_F(HandlePointTest, SplitAndArrowCornersTurnAcrossTheDirection)
{
  struct Case {
    double angle;
    const char* split;  // p0 p1 p2 p3
    const char* arrow;  // p0 p1 tip
  };
  // At angle 0 the edge p0-p1 is vertical at x 97 and the arrow's tip lies right of it at x 104.
  // At pi/4 the tip moves to (103, 52), down and right of the edge's middle, because angles run
  // clockwise on screen.
  const Case cases[] = {
      {0.0, " 97,58 97,41 104,41 104,58", " 97,58 97,41 104,50"},
      {kPi / 4.0, " 92,54 104,42 109,46 97,58", " 92,54 104,42 103,52"},
  };
  for (const Case& c : cases) {
    const CSplitHandlePoint split(grip, c.angle, nullptr, 32515, 2, dc, 7);
    EXPECT_EQ(CornerText(split.Qry_DeviceCorners().data(), 4), c.split) << c.angle;
    EXPECT_EQ(split.Qry_Index(), 7);
    // World corners are compared with the device corners mapped back, so both sides carry the same
    // pixel rounding.
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(split.Qry_WorldCorners()[i], dc.DeviceToWorld(split.Qry_DeviceCorners()[i]));

    const CArrowHandlePoint arrow(grip, grip, c.angle, nullptr, 32515, 2, 1, dc);
    EXPECT_EQ(CornerText(arrow.Qry_DeviceCorners().data(), 3), c.arrow) << c.angle;
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(arrow.Qry_WorldCorners()[i], dc.DeviceToWorld(arrow.Qry_DeviceCorners()[i]));
  }
}

TEST_F(HandlePointTest, SplitDrawsGreenBarsThenTheNormalPenAndHitsInsideItsCorners)
{
  const CSplitHandlePoint split(grip, 0.0, nullptr, 32515, 2, dc, -1);
  split.Draw(dc);
  // The green pass comes first and the pen is restored before the second, so the same two bars are
  // logged again without a new pen.
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"SavePen", "Pen 0,255,0 3px", "DeviceLine 97,58 97,41",
                                                "DeviceLine 104,41 104,58", "RestorePen", "DeviceLine 97,58 97,41",
                                                "DeviceLine 104,58 104,41"}));
  dc.calls.clear();
  split.DrawHighlighted(dc);
  // Save, pen, polyline and restore; the count is asserted because the lines below index into the
  // log.
  ASSERT_EQ(dc.calls.size(), 4u);
  // Three pixels at 2 units each are 6 logical units, since this pen is sized in world units.
  EXPECT_EQ(dc.calls[1], "Pen 255,0,255 6lu");
  EXPECT_EQ(dc.calls[2].substr(0, 8), "Polyline");
  // World corners: x 194..208, y 84..118.
  EXPECT_TRUE(split.HitTest(SPoint(200, 100)));
  // This point lies above the plain world square, whose top is 106, so it hits only because the
  // test uses the turned corners.
  EXPECT_TRUE(split.HitTest(SPoint(196, 115)));
  EXPECT_FALSE(split.HitTest(SPoint(190, 100)));
  EXPECT_FALSE(split.HitTest(SPoint(200, 125)));
}

TEST_F(HandlePointTest, BarWidthPenAndEnds)
{
  const CBarHandlePoint bar(grip, 0.0, nullptr, 32515, dc, 10);
  // Grip 14 units wide; min(14 - 4, 2 x 10).
  EXPECT_EQ(bar.Qry_BarWidth(), 10);
  // max(5 pixels of bar, 7 pixels of grip) - 2.
  EXPECT_EQ(bar.Qry_PenWidth(), 5);
  EXPECT_EQ(bar.Qry_Priority(), 2);
  EXPECT_EQ(bar.Qry_Direction(), 1);
  EXPECT_EQ(bar.Qry_Index(), -1);
  // Length R(max(21, 24.5)) = 24, across direction 0: vertical.
  EXPECT_EQ(FakeFigureContext::Text(bar.Qry_DeviceStart()), "100,62");
  EXPECT_EQ(FakeFigureContext::Text(bar.Qry_DeviceEnd()), "100,38");
  EXPECT_EQ(bar.Qry_WorldStart(), SPoint(200, 76));
  EXPECT_EQ(bar.Qry_WorldEnd(), SPoint(200, 124));
  struct Case {
    SPoint point;
    bool hit;
  };
  // Half the bar width is 5, edge included. The points at y 129 and 130 show that the reach also
  // extends 5 units past the end at y 124, and (195, 76) lies exactly 5 beside the start.
  const Case cases[] = {{SPoint(205, 100), true},
                        {SPoint(206, 100), false},
                        {SPoint(200, 129), true},
                        {SPoint(200, 130), false},
                        {SPoint(195, 76), true}};
  for (const Case& c : cases)
    EXPECT_EQ(bar.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;

  bar.Draw(dc);
  EXPECT_EQ(dc.calls,
            (std::vector<std::string>{"SavePen", "Pen 0,255,0 5px flat", "DeviceLine 100,62 100,38", "RestorePen"}));
  dc.calls.clear();
  bar.DrawHighlighted(dc);
  // The pen is max(3, 5) pixels times 2 units, 10 logical units, and the line uses world points
  // instead of device points.
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"SavePen", "Pen 255,0,255 10lu", "MoveTo 200,76", "LineTo 200,124",
                                                "RestorePen"}));
}

TEST_F(HandlePointTest, BarWidthIsCappedAtTwiceTheSmallestWidth)
{
  // A coarser scale leaves the grip at 7 pixels but makes it 7 x 20 = 140 units wide.
  dc.unitsPerPixel = 20.0;
  const CBarHandlePoint bar(grip, 0.0, nullptr, 32515, dc, 10);
  // Grip 140 units wide: min(140 - 40, 20).
  EXPECT_EQ(bar.Qry_BarWidth(), 20);
  // The capped bar is only one pixel wide, so the pen comes from the grip: 7 - 2.
  EXPECT_EQ(bar.Qry_PenWidth(), 5);
}

TEST_F(HandlePointTest, ArrowHitsInsideItsTriangle)
{
  const CArrowHandlePoint arrow(grip, grip, 0.0, nullptr, 32515, 2, 1, dc);
  EXPECT_EQ(arrow.Qry_Index(), -1);
  // World triangle (194, 84), (194, 118), (208, 100).
  EXPECT_TRUE(arrow.HitTest(SPoint(198, 100)));
  EXPECT_TRUE(arrow.HitTest(SPoint(205, 100)));
  // This point lies within the triangle's bounding box but above its sloping side, which is near y
  // 104 at x 205.
  EXPECT_FALSE(arrow.HitTest(SPoint(205, 110)));
  EXPECT_FALSE(arrow.HitTest(SPoint(190, 100)));
  arrow.Draw(dc);
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"DevicePolygon 97,58 97,41 104,50"}));
}
}  // namespace
