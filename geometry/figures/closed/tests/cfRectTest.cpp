/*
 * Checks the rectangle figure and its square, rounded, lasso and crop relatives through their
 * public calls, from corner geometry to the stored bytes. Corner 0 is top left and the numbering
 * runs counterclockwise with y pointing up; handles, drags and polygon conversion rely on that
 * order. Drag tests first pick a handle with Qry_HandleAt and hand its kind, index and angle on to
 * Exec_MoveHandle, so picking and moving must agree. Coordinates are integers, so expected values
 * are exact where the arithmetic is and carry a tolerance where rotation or scaling rounds. Each
 * test builds its own figures, while the polygon kind and the recorded polygonPoints are shared
 * helpers.
 */
#include "geometry/figures/closed/cfRect.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "core/base/MathUtil.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRectCrop.h"
#include "geometry/figures/closed/cfRectLasso.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/tests/ClosedKindsFixture.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "geometry/kDgmScale.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <vector>

namespace {
using Corners = std::array<SPoint, 4>;

class cfRectTest : public ClosedKindsTest {};

// Appends the object's bytes exactly as they lie in memory, so expected data has the byte order of
// the machine running the test.
void Append(std::vector<BYTE>& bytes, const void* data, std::size_t size)
{
  const auto* p = static_cast<const BYTE*>(data);
  bytes.insert(bytes.end(), p, p + size);
}

TEST_F(cfRectTest, CornersFollowTheCentreSizeAndTruncatedHalves)
{
  EXPECT_EQ(cfRect(SPoint(0, 0), 100, 60, 0.0).Qry_Corners(),
            (Corners{SPoint(-50, 30), SPoint(-50, -30), SPoint(50, -30), SPoint(50, 30)}));
  // Odd sizes halve by truncation: 101 / 2 = 50 and 61 / 2 = 30, so the corners match the 100 by
  // 60 case although the stored size differs.
  EXPECT_EQ(cfRect(SPoint(0, 0), 101, 61, 0.0).Qry_Corners(),
            (Corners{SPoint(-50, 30), SPoint(-50, -30), SPoint(50, -30), SPoint(50, 30)}));
  // SRect takes left, top, right, bottom with top above bottom. The centre truncates too: (0 + 5)
  // / 2 = 2, while width and height stay 5.
  const cfRect fromRect(SRect(0, 5, 5, 0));
  EXPECT_EQ(fromRect.Qry_FigureCenter(), SPoint(2, 2));
  EXPECT_EQ(fromRect.Qry_Width(), 5);
  EXPECT_EQ(fromRect.Qry_Height(), 5);
  // A positive angle turns counterclockwise: (x, y) becomes (-y, x), so corner 0 moves from (-50,
  // 30) to (-30, -50).
  const cfRect turned(SPoint(0, 0), 100, 60, kPi / 2);
  EXPECT_EQ(turned.Qry_Corner(0), SPoint(-30, -50));
  EXPECT_EQ(turned.Qry_BoundingRect(), SRect(-30, 50, 30, -50));
}

// A kind that reports a wider rectangle than it stores.
class WiderRect : public cfRect {
public:
  // CalcCorners has to run again here, because during the base constructor virtual calls still
  // reach cfRect's own Qry_Width and not the override below.
  WiderRect() : cfRect(SPoint(0, 0), 10, 10, 0.0) { CalcCorners(); }
  std::int32_t Qry_Width() const override { return cfRect::Qry_Width() + 10; }
};

TEST_F(cfRectTest, CornersHonourAKindsOwnQueries)
{
  // The reported width is 10 + 10 = 20, giving a half width of 10; the height is still 10, giving
  // 5.
  EXPECT_EQ(WiderRect().Qry_Corner(2), SPoint(10, -5));
}

TEST_F(cfRectTest, RotationIsNormalisedAndSnapped)
{
  // Results lie from zero up to a full turn of 6.28318531, so 0 - 0.1 becomes 6.18318531 and 6.5
  // wraps to 0.21681469. Angles close to either end snap to exactly 0: 0.005 does, and so does
  // 6.2830, which falls just short of a full turn. The tolerance of 1e-9 is tight enough to tell
  // this eight-decimal full turn from a more precise two pi.
  struct Case {
    double start, turn, expected;
  } cases[] = {
      {0.0, 0.005, 0.0}, {0.0, -0.1, 6.18318531}, {1.0, 0.5, 1.5}, {6.0, 0.5, 6.5 - 6.28318531}, {0.0, 6.2830, 0.0},
  };
  for (const Case& c : cases) {
    cfRect rect(SPoint(10, 10), 100, 60, c.start);
    rect.Exec_Rotate(c.turn);
    EXPECT_NEAR(rect.Qry_Rotation(), c.expected, 1e-9) << c.start << " + " << c.turn;
    EXPECT_EQ(rect.Qry_FigureCenter(), SPoint(10, 10));
    // Setting the summed angle directly must normalise and snap the same way as turning by the
    // difference.
    rect.SetRotation(c.start + c.turn);
    EXPECT_NEAR(rect.Qry_Rotation(), c.expected, 1e-9) << c.start << " + " << c.turn;
  }
  cfRect rect(SPoint(100, 0), 10, 10, 0.0);
  // Turning about another point moves the centre round it and adds the same angle to the figure's
  // own rotation.
  rect.Exec_RotateAround(kPi / 2, SPoint(0, 0));
  EXPECT_EQ(rect.Qry_FigureCenter(), SPoint(0, 100));
  EXPECT_NEAR(rect.Qry_Rotation(), kPi / 2, 1e-9);
}

TEST_F(cfRectTest, MeasurementTextsAddTheExtraAndUseTheScale)
{
  const cfRect rect(SPoint(0, 0), 100, 60, 0.0);
  // The second argument is added once to each dimension, not once per side, and the area uses the
  // enlarged sizes: 62 * 102 = 6324.
  EXPECT_EQ(rect.Qry_Measurements(0, 2), "_height_=62;_width_=102;_rotation_=0.000000;_rcorner_=0;_area_=6324.0");
  const kDgmScale scale;
  std::ostringstream out;
  rect.Exec_WriteMeasurements(out, scale);
  EXPECT_EQ(out.str(), scale.FormatLength(100) + " x " + scale.FormatLength(60));
  std::ostringstream square;
  // A square writes one labelled length instead of a width and height pair.
  cfSq(SPoint(0, 0), 40, 0.0).Exec_WriteMeasurements(square, scale);
  EXPECT_EQ(square.str(), "Width: " + scale.FormatLength(40));
  EXPECT_EQ(cfSq(SPoint(0, 0), 40, 0.0).Qry_Measurements(0, 1),
            "_height_=41;_width_=41;_rotation_=0.000000;_rcorner_=0;_area_=1681.0");
}

TEST_F(cfRectTest, SizesNearTheLimitAreMeasuredAndAveragedWithoutWrapping)
{
  // With the extra 512 the measured size is 2147483447 + 512 = 2147483959, above the 32-bit signed
  // maximum of 2147483647, so the sum needs a wider type.
  constexpr std::int32_t big = std::numeric_limits<std::int32_t>::max() - 200;
  const cfRect rect(SPoint(0, 0), big, big, 0.0);
  // Only the start of the text is compared, which leaves the very large area value out of the
  // check.
  EXPECT_THAT(rect.Qry_Measurements(0, 512),
              ::testing::StartsWith("_height_=2147483959;_width_=2147483959;_rotation_=0.000000;"));
  // The rounded rectangle's text ends after the corner radius and has no area entry.
  EXPECT_EQ(cfRndRect(SPoint(0, 0), big, big, 5, 0.0).Qry_Measurements(0, 512),
            "_height_=2147483959;_width_=2147483959;_rotation_=0.000000;_rcorner_=5");
  // ToSquare averages the two sides. Adding them in 32 bits would overflow before the halving,
  // although the average fits.
  EXPECT_EQ(As<cfSq>(rect.ToSquare()).Qry_Width(), big);
}

TEST_F(cfRectTest, InsideHitAndDistanceFollowTheFourSides)
{
  const cfRect rect(SPoint(0, 0), 100, 60, 0.0);
  // Distance is to the nearest side, from within as well as from outside: (45, 20) is 5 from the
  // right side and 10 from the top, giving 5. Beyond a corner it is measured to that corner: (53,
  // 34) is 3 and 4 away from (50, 30), giving 5.
  struct Case {
    SPoint point;
    bool inside;
    double distance;
  } cases[] = {
      {SPoint(0, 0), true, 30.0},  {SPoint(45, 20), true, 5.0},  {SPoint(60, 0), false, 10.0},
      {SPoint(50, 10), true, 0.0}, {SPoint(53, 34), false, 5.0},
  };
  for (const Case& c : cases) {
    // A point exactly on a side has distance 0, and whether it counts as contained is deliberately
    // left open.
    if (c.distance > 0.0) {
      EXPECT_EQ(rect.Qry_Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    EXPECT_DOUBLE_EQ(rect.Qry_Distance(c.point), c.distance) << c.point.x << "," << c.point.y;
    // A hit means near the outline, with the tolerance included. The centre is inside but 30 away,
    // so it is no hit.
    EXPECT_EQ(rect.Qry_HitTest(c.point, 5.0), c.distance <= 5.0) << c.point.x << "," << c.point.y;
  }
}

TEST_F(cfRectTest, FlipsMirrorTheCentreAndKeepTheRotation)
{
  cfRect rect(SPoint(30, 20), 100, 60, 0.5);
  // The centre mirrors to 2 * 10 - 30 = -10. The angle stays 0.5 and is not negated, so the
  // corners are those of a rectangle built at the new centre, not mirror images of the old ones.
  rect.Exec_FlipHorzAbout(10);
  EXPECT_EQ(rect.Qry_FigureCenter(), SPoint(-10, 20));
  EXPECT_DOUBLE_EQ(rect.Qry_Rotation(), 0.5);
  rect.Exec_FlipVertAbout(0);
  EXPECT_EQ(rect.Qry_FigureCenter(), SPoint(-10, -20));
  EXPECT_EQ(rect.Qry_Corners(), cfRect(SPoint(-10, -20), 100, 60, 0.5).Qry_Corners());
}

TEST_F(cfRectTest, SetFromCornersNormalisesAndKeepsTheRotation)
{
  cfRect rect(SPoint(0, 0), 10, 10, 0.25);
  // The two points may come in either order. Here x runs from 100 down to 0, yet the width is
  // positive, and the centre's y truncates from 25.5 to 25.
  rect.SetFromCorners(SPoint(100, 0), SPoint(0, 51));
  EXPECT_EQ(rect.Qry_FigureCenter(), SPoint(50, 25));
  EXPECT_EQ(rect.Qry_Width(), 100);
  EXPECT_EQ(rect.Qry_Height(), 51);
  EXPECT_DOUBLE_EQ(rect.Qry_Rotation(), 0.25);
  cfSq square(SPoint(0, 0), 10, 0.0);
  // A square given a 100 by 40 box must stay square with a side above 40, so it does not simply
  // take the smaller side.
  square.SetFromCorners(SPoint(0, 0), SPoint(100, 40));
  EXPECT_EQ(square.Qry_Width(), square.Qry_Height());
  EXPECT_GT(square.Qry_Width(), 40);
}

TEST_F(cfRectTest, EightHandlesOutsideTheSidesAnchoredOnTheRectangle)
{
  const cfRect rect(SPoint(0, 0), 100, 60, 0.0);
  // The outward offset grows with the zoom: 4 pixels at 2.5 units each give 10. At 0.3 the product
  // is 1.2 and the offset is 2, so it is not rounded down.
  struct Zoom {
    double unitsPerPixel;
    int inflate;
  } zooms[] = {{1.0, 4}, {2.5, 10}, {0.3, 2}};
  for (const Zoom& zoom : zooms) {
    FakeFigureContext dc;
    dc.unitsPerPixel = zoom.unitsPerPixel;
    HandleList handles;
    rect.Exec_BuildHandles(dc, handles);
    ASSERT_EQ(handles.size(), 8u);
    const int x = 50 + zoom.inflate;
    const int y = 30 + zoom.inflate;
    // Handles run counterclockwise from the top left, corners at even indexes and side middles at
    // odd ones. The position lies outside the outline, while the anchor is the matching point on
    // the rectangle itself.
    const SPoint positions[] = {SPoint(-x, y), SPoint(-x, 0), SPoint(-x, -y), SPoint(0, -y),
                                SPoint(x, -y), SPoint(x, 0),  SPoint(x, y),   SPoint(0, y)};
    const SPoint anchors[] = {SPoint(-50, 30), SPoint(-50, 0), SPoint(-50, -30), SPoint(0, -30),
                              SPoint(50, -30), SPoint(50, 0),  SPoint(50, 30),   SPoint(0, 30)};
    // Opposite handles, i and i + 4, share a direction.
    const int directions[] = {1, 3, 2, 4, 1, 3, 2, 4};
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(handles[i]->Qry_Position(), positions[i]) << i;
      EXPECT_EQ(handles[i]->Qry_Anchor(), anchors[i]) << i;
      // Corners have the higher priority, 3 against 2 for sides.
      EXPECT_EQ(handles[i]->Qry_Priority(), i % 2 == 0 ? 3 : 2) << i;
      EXPECT_EQ(handles[i]->Qry_Direction(), directions[i]) << i;
      EXPECT_EQ(handles[i]->Qry_Cursor(), CHandlePoint::kCrossCursor);
      EXPECT_EQ(handles[i]->Qry_Owner(), nullptr);
      EXPECT_EQ(handles[i]->Qry_Index(), -1);
    }
  }
  FakeFigureContext dc;
  HandleList corners;
  // A square offers corner handles only, so index 1 is the bottom left corner here, which is index
  // 2 in the list of eight.
  cfSq(SPoint(0, 0), 60, 0.0).Exec_BuildHandles(dc, corners);
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_EQ(corners[1]->Qry_Anchor(), SPoint(-30, -30));
  EXPECT_EQ(corners[1]->Qry_Direction(), 2);
}

TEST_F(cfRectTest, HandleAtGivesKindIndexAndCornerAngle)
{
  const cfRect rect(SPoint(0, 0), 100, 60, 0.0);
  // Kind 5 is a corner and kind 6 a side. Side i joins corner i to the next one: 0 left, 1 bottom,
  // 2 right, 3 top. The angle depends on which handle is hit: the right side gives atan(100 / 60),
  // the bottom side atan(60 / 100). When nothing is found, the outputs still hold the -1 they
  // started with.
  struct Case {
    SPoint point;
    bool found;
    int kind, index;
    double angle;
  } cases[] = {
      {SPoint(-50, 30), true, 5, 0, std::atan(100.0 / 60.0)},
      {SPoint(50, -30), true, 5, 2, std::atan(100.0 / 60.0)},
      {SPoint(0, -30), true, 6, 1, std::atan(60.0 / 100.0)},
      {SPoint(50, 0), true, 6, 2, std::atan(100.0 / 60.0)},
      {SPoint(1, 1), false, -1, -1, -1.0},
  };
  for (const Case& c : cases) {
    int kind = -1, index = -1;
    double angle = -1.0;
    EXPECT_EQ(rect.Qry_HandleAt(c.point, kind, index, angle), c.found) << c.point.x << "," << c.point.y;
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(index, c.index);
    EXPECT_NEAR(angle, c.angle, 1e-9);
  }
}

struct Drag {
  int kind, index;
  SPoint from, to;
};

// Picks the handle at the start point, then moves it with exactly the values the pick returned. A
// failed ASSERT leaves only this helper, so the calling test goes on with its own checks. A return
// of 0 means the move was handled, even where the rectangle ends up restored.
void DragHandle(cfRect& rect, const Drag& drag)
{
  int kind = 0, index = 0;
  double angle = 0.0;
  ASSERT_TRUE(rect.Qry_HandleAt(drag.from, kind, index, angle));
  ASSERT_EQ(kind, drag.kind);
  ASSERT_EQ(index, drag.index);
  EXPECT_EQ(rect.Exec_MoveHandle(drag.to, kind, index, angle), 0);
}

TEST_F(cfRectTest, SideDragOfAnAxisAlignedRectangleMovesOnlyThatSideAcross)
{
  cfRect rect(SPoint(0, 0), 100, 60, 0.0);
  // Only the part of the drag across the side counts: x goes to -80 and gives 50 + 80 = 130, while
  // the y of 25 is ignored.
  DragHandle(rect, {6, 0, SPoint(-50, 0), SPoint(-80, 25)});
  EXPECT_EQ(rect.Qry_Corners(), (Corners{SPoint(-80, 30), SPoint(-80, -30), SPoint(50, -30), SPoint(50, 30)}));
  EXPECT_EQ(rect.Qry_Width(), 130);
  EXPECT_EQ(rect.Qry_Height(), 60);
  cfRect top(SPoint(0, 0), 100, 60, 0.0);
  DragHandle(top, {6, 3, SPoint(0, 30), SPoint(40, 70)});
  EXPECT_EQ(top.Qry_Corners(), (Corners{SPoint(-50, 70), SPoint(-50, -30), SPoint(50, -30), SPoint(50, 70)}));
}

TEST_F(cfRectTest, CornerDragScalesAboutTheFixedOppositeCorner)
{
  cfRect rect(SPoint(0, 0), 100, 60, 0.0);
  // The fixed corner is (50, -30). The target lies 150 and 90 away from it, exactly 1.5 times the
  // old 100 and 60, so both sides scale by 1.5.
  DragHandle(rect, {5, 0, SPoint(-50, 30), SPoint(-100, 60)});
  EXPECT_EQ(rect.Qry_Corner(2), SPoint(50, -30));
  EXPECT_EQ(rect.Qry_Width(), 150);
  EXPECT_EQ(rect.Qry_Height(), 90);
  EXPECT_EQ(rect.Qry_FigureCenter(), SPoint(-25, 15));

  // A drag off the diagonal keeps the proportions: only the distance from the fixed corner counts.
  cfRect shrunk(SPoint(0, 0), 100, 60, 0.0);
  // From the fixed corner (50, 30) the target is about 103 away and the old diagonal is about
  // 116.6, so the scale is near 0.88 and the size near 88 by 53. The tolerance on the ratio covers
  // rounding to whole units.
  DragHandle(shrunk, {5, 1, SPoint(-50, -30), SPoint(0, -60)});
  EXPECT_EQ(shrunk.Qry_Corner(3), SPoint(50, 30));
  EXPECT_NEAR(shrunk.Qry_Width() / static_cast<double>(shrunk.Qry_Height()), 100.0 / 60.0, 0.05);
}

TEST_F(cfRectTest, CornerDragOfARotatedRectangleKeepsRotationAndOppositeCorner)
{
  // The angles fall in three different quadrants, so the signs of the corner offsets differ from
  // case to case.
  for (double rotation : {0.5, 2.0, 4.0}) {
    cfRect rect(SPoint(10, -20), 100, 60, rotation);
    const SPoint fixed = rect.Qry_Corner(2);
    const SPoint grabbed = rect.Qry_Corner(0);
    // Extends the diagonal to 1.5 times its length from the fixed corner. Integer division
    // truncates and the corners are already rounded, hence the tolerance of 2 on size and reached
    // corner; the fixed corner must match exactly.
    const SPoint target(fixed.x + (grabbed.x - fixed.x) * 3 / 2, fixed.y + (grabbed.y - fixed.y) * 3 / 2);
    DragHandle(rect, {5, 0, grabbed, target});
    EXPECT_EQ(rect.Qry_Corner(2), fixed) << rotation;
    EXPECT_NEAR(rect.Qry_Width(), 150, 2) << rotation;
    EXPECT_NEAR(rect.Qry_Height(), 90, 2) << rotation;
    EXPECT_DOUBLE_EQ(rect.Qry_Rotation(), rotation);
    EXPECT_LE(SPoint::Distance(rect.Qry_Corner(0), target), 2.0) << rotation;
  }
}

TEST_F(cfRectTest, DragThatWouldCollapseTheRectangleRestoresIt)
{
  const Drag drags[] = {
      {5, 0, SPoint(-50, 30), SPoint(50, -30)},  // onto the opposite corner
      {6, 0, SPoint(-50, 0), SPoint(50, 10)},    // a side onto the opposite side
  };
  for (const Drag& drag : drags) {
    cfRect rect(SPoint(0, 0), 100, 60, 0.0);
    DragHandle(rect, drag);
    EXPECT_EQ(rect.Qry_Rect(), kRect(SPoint(0, 0), 100, 60, 0.0)) << drag.kind;
    EXPECT_EQ(rect.Qry_Corners(), cfRect(SPoint(0, 0), 100, 60, 0.0).Qry_Corners());
  }
  cfRect rect(SPoint(0, 0), 100, 60, 0.0);
  // A kind that is not a handle is refused with a nonzero result, and the rectangle stays as it
  // was.
  EXPECT_NE(rect.Exec_MoveHandle(SPoint(1, 1), 2, 0, 0.0), 0);
  EXPECT_EQ(rect.Qry_Rect(), kRect(SPoint(0, 0), 100, 60, 0.0));
}

TEST_F(cfRectTest, ControlDragDuringCreationGivesASquare)
{
  FakeWindow window;
  FakeTracker tracker;
  cfRect rect;
  event_mouse event;
  event.context = &window;
  event.anchor = SPoint(0, 0);
  // Control forces equal sides while dragging. The event is passed on and changed: its snapped
  // flags report that the point was adjusted on each axis.
  event.keyFlags = event_mouse::kLeftButton | event_mouse::kControl;
  event.kind = event_mouse::kMove;
  event.point = SPoint(30, 10);
  EXPECT_EQ(rect.Exec_TrackCreate(event, tracker), kFigure::kTrackGoOn);
  event.point = SPoint(100, 40);
  EXPECT_EQ(rect.Exec_TrackCreate(event, tracker), kFigure::kTrackGoOn);
  EXPECT_TRUE(event.xSnapped);
  EXPECT_TRUE(event.ySnapped);
  EXPECT_EQ(rect.Qry_Width(), rect.Qry_Height());
  event.kind = event_mouse::kLeftUp;
  // On release the left button is no longer among the flags, but Control still is, so the final
  // size must be square too.
  event.keyFlags = event_mouse::kControl;
  event.point = SPoint(-90, 20);
  // The event is reused, so the flags left from the previous move are cleared first.
  event.xSnapped = event.ySnapped = false;
  EXPECT_EQ(rect.Exec_TrackCreate(event, tracker), kFigure::kTrackDone);
  EXPECT_EQ(rect.Qry_Width(), rect.Qry_Height());
  // The square grows from the anchor towards the pointer, which is now on the left, so its centre
  // has a negative x.
  EXPECT_LT(rect.Qry_FigureCenter().x, 0);

  cfRect free;
  FakeTracker plain;
  // The same event keeps its anchor at (0, 0). Without Control the size is simply the distance
  // dragged, 100 by 40.
  event.kind = event_mouse::kMove;
  event.keyFlags = event_mouse::kLeftButton;
  event.point = SPoint(100, 40);
  free.Exec_TrackCreate(event, plain);
  event.kind = event_mouse::kLeftUp;
  EXPECT_EQ(free.Exec_TrackCreate(event, plain), kFigure::kTrackDone);
  EXPECT_EQ(free.Qry_Width(), 100);
  EXPECT_EQ(free.Qry_Height(), 40);
}

TEST_F(cfRectTest, TransformsKeepRectanglesAndSquares)
{
  SMatrix doubling;
  doubling.SetScaling(2.0, 2.0, SPoint(0, 0));
  const cfRect rect(SPoint(10, 5), 100, 60, 0.0);
  // Scaling about the origin moves the centre as well as changing the size.
  const std::unique_ptr<closedFigure> bigger = rect.Qry_TransformedCopy(doubling);
  EXPECT_EQ(As<cfRect>(bigger).Qry_Rect(), kRect(SPoint(20, 10), 200, 120, 0.0));
  const cfSq square(SPoint(0, 0), 50, 0.0);
  EXPECT_EQ(As<cfSq>(square.Qry_TransformedCopy(doubling)).Qry_Width(), 100);

  SMatrix stretch;
  stretch.SetScaling(2.0, 1.0, SPoint(0, 0));
  // Unequal scaling cannot keep a square, so the copy comes back as a rectangle of 100 by 50. An
  // object changed in place cannot change its type, so below it stays a square.
  const std::unique_ptr<closedFigure> stretched = square.Qry_TransformedCopy(stretch);
  EXPECT_EQ(As<cfRect>(stretched).Qry_Width(), 100);
  EXPECT_EQ(As<cfRect>(stretched).Qry_Height(), 50);
  cfSq kept(square);
  kept.Exec_Transform(stretch);
  EXPECT_EQ(kept.Qry_Width(), 50);  // the smaller side
  EXPECT_EQ(kept.Qry_Height(), 50);

  SMatrix quarter;
  quarter.SetRotation(kPi / 2, SPoint(0, 0));
  cfRect turned(SPoint(10, 0), 100, 60, 0.0);
  // The quarter turn goes into the rotation, leaving width and height as they were rather than
  // swapping them.
  turned.Exec_Transform(quarter);
  EXPECT_EQ(turned.Qry_FigureCenter(), SPoint(0, 10));
  EXPECT_EQ(turned.Qry_Width(), 100);
  EXPECT_EQ(turned.Qry_Height(), 60);
  EXPECT_NEAR(turned.Qry_Rotation(), kPi / 2, 1e-6);
}

TEST_F(cfRectTest, ScaleDropsADerivedRotationUnderOneDegree)
{
  // One degree is about 0.01745 radians, so 0.012 falls under it and must become exactly 0, while
  // the larger angles survive within rounding.
  struct Case {
    double rotation, expected, tolerance;
  } cases[] = {{0.0, 0.0, 0.0}, {0.012, 0.0, 0.0}, {0.5, 0.5, 0.01}, {3.0, 3.0, 0.01}};
  for (const Case& c : cases) {
    cfRect rect(SPoint(100, 50), 400, 200, c.rotation);
    rect.Exec_Scale(2.0);
    EXPECT_NEAR(rect.Qry_Rotation(), c.expected, c.tolerance) << c.rotation;
    EXPECT_NEAR(rect.Qry_Width(), 800, 2) << c.rotation;
    EXPECT_NEAR(rect.Qry_Height(), 400, 2) << c.rotation;
    // Scaling is about the origin, so the centre doubles too.
    EXPECT_EQ(rect.Qry_FigureCenter(), SPoint(200, 100));
  }
  cfSq square(SPoint(10, 10), 100, 0.5);
  square.Exec_Scale(1.5);
  EXPECT_NEAR(square.Qry_Width(), 150, 1);
  EXPECT_EQ(square.Qry_Width(), square.Qry_Height());
  EXPECT_NEAR(square.Qry_Rotation(), 0.5, 0.01);
  EXPECT_EQ(square.Qry_FigureCenter(), SPoint(15, 15));
}

TEST_F(cfRectTest, ShearMakesAPolygonThroughTheCornersOrNothing)
{
  SMatrix shear;
  shear.SetIdentity();
  // This off-diagonal term slants the shape, so its angles are no longer right and neither a
  // rectangle nor a square can represent it.
  shear.At(1, 0) = 0.5;
  const cfRect rect(SPoint(0, 0), 100, 60, 0.0);
  const std::unique_ptr<closedFigure> sheared = rect.Qry_TransformedCopy(shear);
  EXPECT_EQ(As<TestBox>(sheared).Label(), "polygon");
  // The points passed to the polygon are the rectangle's own corners before the shear, in corner
  // order.
  EXPECT_EQ(polygonPoints, (std::vector<SPoint>{SPoint(-50, 30), SPoint(-50, -30), SPoint(50, -30), SPoint(50, 30)}));
  EXPECT_EQ(As<TestBox>(cfSq(SPoint(0, 0), 60, 0.0).Qry_TransformedCopy(shear)).Label(), "polygon");

  // Turned rectangles become polygons of their unturned corners, turned back.
  const std::unique_ptr<closedFigure> polygon = cfRect(SPoint(0, 0), 100, 60, 0.4).ToPolygon();
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygonPoints[0], SPoint(-50, 30));
  EXPECT_NEAR(polygon->Qry_Rotation(), 0.4, 1e-9);

  // Without a polygon kind these conversions return null instead of throwing, so callers must test
  // the result.
  DropPolygonKind();
  EXPECT_EQ(rect.Qry_TransformedCopy(shear), nullptr);
  EXPECT_EQ(rect.ToPolygon(), nullptr);
  EXPECT_EQ(cfSq(SPoint(0, 0), 60, 0.0).Qry_Star(5), nullptr);
}

TEST_F(cfRectTest, StarsAndRegularPolygonsOfASquare)
{
  const cfSq square(SPoint(1000, 2000), 1000, 0.0);
  // Five tips give ten points, tips and inner points in turn. They are laid out around the origin,
  // so the first tip is (0, 500), half the side straight up, and not at the square's centre.
  ASSERT_NE(square.Qry_Star(5), nullptr);
  ASSERT_EQ(polygonPoints.size(), 10u);
  EXPECT_EQ(polygonPoints[0], SPoint(0, 500));
  // The inner radius is rounded before the point is: 500 * 0.3819653016466596 gives 191, and 191 *
  // cos(36 degrees) gives 155.
  EXPECT_EQ(polygonPoints[1].y, RoundToInt(RoundToInt(500 * 0.3819653016466596) * std::cos(kFullTurn / 10)));
  ASSERT_NE(square.Qry_RegularPolygon(4, 0.0), nullptr);
  ASSERT_EQ(polygonPoints.size(), 4u);
  EXPECT_EQ(polygonPoints[1], SPoint(-500, 0));
  const std::unique_ptr<closedFigure> octagon = square.Qry_RegularPolygon(8, kPi / 8);
  ASSERT_NE(octagon, nullptr);
  // Although the points are built around the origin, the finished figure sits on the square's
  // centre.
  EXPECT_EQ(octagon->Qry_BoundingRect().Qry_Center(), SPoint(1000, 2000));
}

TEST_F(cfRectTest, ConversionsKeepCentreSizeAndRotation)
{
  const cfRect rect(SPoint(5, 6), 100, 61, 0.3);
  // The side is the truncated average: (100 + 61) / 2 = 80.
  EXPECT_EQ(As<cfSq>(rect.ToSquare()).Qry_Rect(), kRect(SPoint(5, 6), 80, 80, 0.3));
  EXPECT_EQ(As<cfRect>(rect.ToRect()).Qry_Rect(), rect.Qry_Rect());
  EXPECT_EQ(As<cfRect>(rect.Clone() ? DowncastFigure<closedFigure>(rect.Clone()) : nullptr).Qry_Rect(),
            rect.Qry_Rect());
  EXPECT_EQ(As<cfSq>(DowncastFigure<closedFigure>(cfSq(SPoint(1, 1), 9, 0.0).Clone())).Qry_Width(), 9);
  const cfRectLasso lasso(SRect(0, 10, 20, 0));
  cfRectLasso turned(lasso);
  turned.Exec_Rotate(0.5);
  const std::unique_ptr<closedFigure> copy = DowncastFigure<closedFigure>(turned.Clone());
  // A lasso's clone drops the rotation and takes the bounding rectangle of the turned lasso as its
  // own shape.
  EXPECT_EQ(As<cfRectLasso>(copy).Qry_Rotation(), 0.0);
  EXPECT_EQ(copy->Qry_BoundingRect(), turned.Qry_BoundingRect());
  EXPECT_NE(dynamic_cast<const cfRectCrop*>(DowncastFigure<closedFigure>(cfRectCrop(SRect(0, 1, 1, 0)).Clone()).get()),
            nullptr);
}

// Builds the expected stored form: a byte of 1, a byte telling whether the centre is stored
// narrow, the centre, width and height in 32 bits each, and the rotation as a double.
std::vector<BYTE> RectBytes(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, double rotation)
{
  std::vector<BYTE> bytes{1};
  // One flag covers both coordinates, so a single large value widens the pair: (40000, 5) takes 8
  // bytes and not 4. Both ends of the 16-bit range still count as small.
  const bool small = x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767;
  bytes.push_back(small ? 1 : 0);
  if (small) {
    const std::int16_t sx = static_cast<std::int16_t>(x), sy = static_cast<std::int16_t>(y);
    Append(bytes, &sx, 2);
    Append(bytes, &sy, 2);
  } else {
    Append(bytes, &x, 4);
    Append(bytes, &y, 4);
  }
  Append(bytes, &width, 4);
  Append(bytes, &height, 4);
  Append(bytes, &rotation, 8);
  return bytes;
}

TEST_F(cfRectTest, StoredFormsByteForByte)
{
  // The narrow form is 1 + 1 + 4 + 8 + 8 = 22 bytes and the wide one 1 + 1 + 8 + 8 + 8 = 26.
  struct Case {
    std::int32_t x, y, width, height;
    double rotation;
    std::size_t size;
  } cases[] = {{100, 200, 100, 60, 0.25, 22}, {40000, 5, 7, 8, 0.0, 26}, {-32768, 32767, 1, 1, 6.0, 22}};
  for (const Case& c : cases) {
    cfRect rect(SPoint(c.x, c.y), c.width, c.height, c.rotation);
    const std::vector<BYTE> bytes = Stored(rect);
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_EQ(bytes, RectBytes(c.x, c.y, c.width, c.height, c.rotation));
    cfRect loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.Qry_Rect(), rect.Qry_Rect());
    EXPECT_EQ(loaded.Qry_Corners(), rect.Qry_Corners());

    cfSq square(SPoint(c.x, c.y), c.width, c.rotation);
    // A square puts one more byte of 1 in front of the full rectangle form and stores its side
    // twice, as width and height.
    std::vector<BYTE> expected{1};
    const std::vector<BYTE> body = RectBytes(c.x, c.y, c.width, c.width, c.rotation);
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(Stored(square), expected);
  }
  std::vector<BYTE> cut = Stored(*std::make_unique<cfRect>(SPoint(1, 1), 2, 2, 0.0));
  // Losing even the last byte of the rotation must make loading throw rather than yield a partly
  // read figure.
  cut.pop_back();
  cfRect broken;
  EXPECT_THROW(Load(broken, cut), CArchiveException);
}

TEST_F(cfRectTest, LassoAndCropFramesReloadAsPlainRectangles)
{
  const cfRectLasso lasso(SRect(0, 10, 20, 0));
  const cfRectCrop crop(SRect(-5, 5, 5, -5));
  for (const cfRect* frame : {static_cast<const cfRect*>(&lasso), static_cast<const cfRect*>(&crop)}) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar.WriteObject(frame);
      // Closing flushes what the archive still buffers, so the file is complete before its data is
      // read.
      ar.Close();
    }
    const std::string stored(reinterpret_cast<const char*>(file.Data()), file.GetLength());
    EXPECT_NE(stored.find("cfRect"), std::string::npos);
    // The copy is declared before the file and archive that read from it, so it outlives both.
    std::vector<BYTE> bytes(file.Data(), file.Data() + file.GetLength());
    CMemFile source(bytes.data(), bytes.size());
    CArchive in(&source, CArchive::load);
    std::unique_ptr<CObject> loaded(in.ReadObject(RUNTIME_CLASS(cfRect)));
    ASSERT_NE(loaded, nullptr);
    const CObject& object = *loaded;
    // typeid on a reference gives the object's actual class and must match exactly, whereas a
    // dynamic_cast would also accept a lasso or crop frame.
    EXPECT_EQ(typeid(object), typeid(cfRect));
    EXPECT_EQ(static_cast<const cfRect&>(*loaded).Qry_Rect(), frame->Qry_Rect());
  }
}
}  // namespace
