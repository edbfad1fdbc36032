/*
 * Exercises the straight line figure olLn and the defaults it inherits from outlineFigure, from
 * geometry, hit testing and handles to dragging, drawing and archiving. Each test builds its own
 * figures, and those that draw or track the mouse pass in fakes whose recorded calls or changed
 * fields are then compared. Coordinates are integers, so many expected values depend on rounding:
 * results go to the nearest unit and the exact halves tested here, such as 2.5, drop to 2. Two
 * tests replace hooks that outlive a single test, the point editor and the line shape maker, and
 * put them back or clear them at the end. Where a test loops over a table, the case's name or
 * values are normally added to the failure message.
 */
#include "geometry/figures/outline/olLn.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "core/base/MathUtil.h"
#include "geometry/PointEditor.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/tests/CreationSteps.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "geometry/kDgmScale.h"
#include "tests/support/FakeStringTable.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// An open figure that overrides nothing.
class BareOpenFigure : public outlineFigure {};

// Stands in for an arc: records the line intersection call it receives.
class FakeArc : public outlineFigure {
public:
  int Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag) override
  {
    // Keeps the address and not a copy, so the test can check that the very same line object
    // arrives.
    line = &other;
    collection = found;
    receivedFlag = flag;
    // Differs from the 0 that a figure overriding nothing returns, so seeing 4 at the caller
    // proves that the result was passed through.
    return 4;
  }
  const olLn* line = nullptr;
  kIntersectColl* collection = nullptr;
  bool receivedFlag = false;
};

TEST(outlineFigure, FigureOverridingNothingHasNoEndsLengthOrIntersections)
{
  BareOpenFigure figure;
  BareOpenFigure other;
  EXPECT_EQ(figure.Qry_GeometryName(), "outlinefigure");
  EXPECT_EQ(figure.Qry_FigureKind(), "");
  EXPECT_EQ(figure.Qry_Start(), SPoint());
  EXPECT_EQ(figure.Qry_End(), SPoint());
  EXPECT_EQ(figure.Qry_MidPoint(), SPoint());
  EXPECT_EQ(figure.Qry_Length(), 0.0);
  EXPECT_FALSE(figure.Qry_IsStraight());
  EXPECT_FALSE(figure.Qry_HasWidth());
  EXPECT_FALSE(figure.Qry_Flag());
  EXPECT_EQ(figure.Qry_PointAtDistance(5.0), SPoint());
  EXPECT_EQ(figure.Qry_Projection(SPoint(5, 5)), SPoint());
  EXPECT_EQ(figure.Qry_Offset(3.0), nullptr);
  EXPECT_EQ(figure.Qry_Trimmed(1.0, 2.0), nullptr);
  // Simplifying hands back the figure itself, whereas the offset and trimmed forms above give null
  // when nothing is overridden.
  EXPECT_EQ(figure.Qry_Simplified(), &figure);
  EXPECT_EQ(figure.Exec_Intersect(other, nullptr, false), 0);
  EXPECT_FALSE(figure.Exec_EditPoint(SPoint()));
  // Not straight: no measurement text.
  EXPECT_EQ(figure.Qry_Measurements(kDgmScale(), 0), "");
}

TEST(olLn, DefaultLineIsASinglePointAtTheOrigin)
{
  olLn line;
  EXPECT_EQ(line.Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(line.Qry_End(), SPoint(0, 0));
  EXPECT_EQ(line.Qry_Length(), 0.0);
  EXPECT_EQ(line.Qry_BoundingRect(), SRect(0, 0, 0, 0));
  // Both ends coincide, so the line angle is 0 and the rotation is printed as the full turn
  // 6.283185, not as 0.
  EXPECT_EQ(line.Qry_Measurements(kDgmScale(), 0), "_length_=0;_rotation_=6.283185");
}

// For (0, 100) the text gives 1.570796, so the angle subtracted from 6.283185 is 4.712389. The
// subtraction turns the y direction round: the printed value for (3, 4) is 0.927295, the arc
// tangent of 4/3. Direction 0 is the special case that comes out as a full turn.
TEST(olLn, MeasurementRotationIsTheFullTurnMinusTheLineAngle)
{
  struct Case {
    SPoint end;
    const char* text;
  };
  const Case cases[] = {
      {SPoint(100, 0), "_length_=100;_rotation_=6.283185"},
      {SPoint(0, 100), "_length_=100;_rotation_=1.570796"},
      {SPoint(-100, 0), "_length_=100;_rotation_=3.141593"},
      {SPoint(3, 4), "_length_=5;_rotation_=0.927295"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(olLn(SPoint(), c.end).Qry_Measurements(kDgmScale(), 0), c.text) << c.text;
}

TEST(olLn, IdentityOfTheLine)
{
  olLn line;
  EXPECT_EQ(line.Qry_NameId(), 5385u);
  EXPECT_EQ(line.Qry_HintTextId(), 5080u);
  EXPECT_EQ(line.Qry_Cursor(), 4290);
  EXPECT_EQ(line.Qry_FigureKind(), "line");
  EXPECT_EQ(line.Qry_GeometryName(), "line");
  EXPECT_TRUE(line.Qry_IsStraight());
}

// Exec_Intersect swaps the roles: the line asks the other figure to intersect with it and passes
// itself as the argument. The flag is inverted to match the swapped order, while the collection
// pointer and the returned count go through untouched.
TEST(olLn, IntersectionReachesTheOtherFiguresLineRoutineWithTheFlagInverted)
{
  olLn line(SPoint(0, 0), SPoint(10, 10));
  // Both values are tried, because a constant or an uninverted flag could satisfy one of them by
  // chance.
  for (bool flag : {false, true}) {
    FakeArc arc;
    kIntersectColl collection;
    EXPECT_EQ(line.Exec_Intersect(arc, &collection, flag), 4);
    EXPECT_EQ(arc.line, &line);
    EXPECT_EQ(arc.collection, &collection);
    EXPECT_EQ(arc.receivedFlag, !flag);
  }
}

TEST(olLn, BoundsDistanceAndHitTest)
{
  const olLn line(SPoint(10, 50), SPoint(-20, 10));
  // The ends are given right to left, yet the bounds come out ordered: smaller x first, and the
  // larger y, 50, before the smaller, 10.
  EXPECT_EQ(line.Qry_BoundingRect(), SRect(-20, 50, 10, 10));
  struct Case {
    SPoint point;
    double tolerance;
    bool hit;
  };
  // A hit needs the point to be inside the bounds widened by the tolerance rounded up and also no
  // farther from the segment than the tolerance itself. The limit is inclusive: (14, 50) is
  // exactly 4 from the end (10, 50) and hits at 4.0 but not at 3.5.
  const Case cases[] = {
      {SPoint(10, 50), 0.0, true},   // on an end
      {SPoint(-5, 30), 0.0, true},   // on the segment
      {SPoint(-5, 33), 3.0, true},   // 1.4 from the nearest rounded point
      {SPoint(-5, 33), 1.0, false},  // inside the bounds but too far
      {SPoint(12, 52), 2.5, false},  // 2.83 from the end, within the widened bounds
      {SPoint(12, 51), 2.5, true},   // 2.24 from the end
      {SPoint(14, 50), 3.5, false},  // within the bounds widened by 4, but 4 from the end
      {SPoint(14, 50), 4.0, true},   {SPoint(15, 50), 100.0, true},
      {SPoint(31, 50), 19.5, false},  // outside the bounds widened by 20
  };
  for (const Case& c : cases)
    EXPECT_EQ(line.Qry_HitTest(c.point, c.tolerance), c.hit) << c.point.x << "," << c.point.y << " " << c.tolerance;
  // The point lies past the end (10, 50), so the distance is taken to that end and not to the
  // extended line: offsets 4 and 3 give 5.
  EXPECT_DOUBLE_EQ(line.Qry_Distance(SPoint(14, 53)), 5.0);
  EXPECT_EQ(line.Qry_Distance(SPoint(-5, 30)), 0.0);
}

TEST(olLn, TwoSquareEndHandles)
{
  const olLn line(SPoint(10, 20), SPoint(30, -40));
  FakeFigureContext dc;
  HandleList handles;
  line.Exec_BuildHandles(dc, handles);
  ASSERT_EQ(handles.size(), 2u);
  // Handles are appended start first, then end, and the loop relies on this order.
  const SPoint ends[] = {SPoint(10, 20), SPoint(30, -40)};
  for (std::size_t i = 0; i < 2; ++i) {
    const CHandlePoint& h = *handles[i];
    EXPECT_TRUE(h.IsKindOf(RUNTIME_CLASS(CRectHandlePoint)));
    EXPECT_EQ(h.Qry_Position(), ends[i]);
    // Position and anchor coincide here; Exec_BuildEndHandle can make them differ.
    EXPECT_EQ(h.Qry_Anchor(), ends[i]);
    EXPECT_EQ(h.Qry_Cursor(), 32515);
    EXPECT_EQ(h.Qry_Priority(), 3);
    EXPECT_EQ(h.Qry_Direction(), 0);
    EXPECT_EQ(h.Qry_Index(), -1);
    EXPECT_EQ(h.Qry_Owner(), nullptr);
  }
}

// Kind 2 stands for the start and kind 3 for the end, both with index 0. Qry_HandleAt reports
// these kinds and Exec_MoveHandle takes them back, so the two must keep the same numbering.
TEST(olLn, HandleKindsFoundAndMoved)
{
  olLn line(SPoint(1, 2), SPoint(3, 4));
  struct Case {
    SPoint point;
    bool found;
    int kind;
  };
  const Case cases[] = {{SPoint(1, 2), true, 2}, {SPoint(3, 4), true, 3}, {SPoint(2, 3), false, 0}};
  for (const Case& c : cases) {
    // Seeded with values a successful search does not return, so the checks below show that the
    // outputs were written.
    int kind = -1, index = -1;
    double angle = -1.0;
    EXPECT_EQ(line.Qry_HandleAt(c.point, kind, index, angle), c.found);
    // After a miss the output values are not part of what is checked.
    if (c.found) {
      EXPECT_EQ(kind, c.kind);
      EXPECT_EQ(index, 0);
    }
  }

  EXPECT_EQ(line.Exec_MoveHandle(SPoint(7, 8), 2, 0, 0.0), 0);
  EXPECT_EQ(line.Qry_Start(), SPoint(7, 8));
  EXPECT_EQ(line.Exec_MoveHandle(SPoint(9, 9), 3, 0, 0.0), 0);
  EXPECT_EQ(line.Qry_End(), SPoint(9, 9));
  // A kind that is not an end leaves the line alone and returns its difference from 3: kind 0
  // gives -3 and kind 6 gives 3. A return of 0 therefore means that an end was moved.
  for (int kind : {0, 1, 4, 5, 6}) {
    EXPECT_EQ(line.Exec_MoveHandle(SPoint(-1, -1), kind, 0, 0.0), kind - 3);
    EXPECT_EQ(line.Qry_Start(), SPoint(7, 8));
    EXPECT_EQ(line.Qry_End(), SPoint(9, 9));
  }
}

// The steps work on one line and each starts from the rounded result of the one before, so
// reordering them changes all later expected values.
TEST(olLn, TransformationsMoveBothEnds)
{
  olLn line(SPoint(10, 0), SPoint(20, 5));
  SMatrix shift;
  shift.SetTranslation(3, -4);
  line.Exec_Transform(shift);
  EXPECT_EQ(line.Qry_Start(), SPoint(13, -4));
  EXPECT_EQ(line.Qry_End(), SPoint(23, 1));
  line.Exec_Offset(-3, 4);
  EXPECT_EQ(line.Qry_Start(), SPoint(10, 0));
  line.Exec_Scale(0.5);
  EXPECT_EQ(line.Qry_Start(), SPoint(5, 0));
  EXPECT_EQ(line.Qry_End(), SPoint(10, 2));  // 2.5 stays 2
  // A positive angle turns +x towards +y: the end (10, 2) lies (5, 2) from the pivot, which
  // becomes (-2, 5) and lands on (3, 5).
  line.Exec_RotateAround(kPi / 2.0, SPoint(5, 0));
  EXPECT_EQ(line.Qry_Start(), SPoint(5, 0));
  EXPECT_EQ(line.Qry_End(), SPoint(3, 5));
  // The bounds run from y 0 to 5, so their true centre 2.5 is cut to 2. A half turn therefore
  // shifts the line down by one unit, to y -1 to 4, instead of covering the same range.
  line.Exec_Rotate(kPi);  // about the bounds centre (4, 2)
  EXPECT_EQ(line.Qry_Start(), SPoint(3, 4));
  EXPECT_EQ(line.Qry_End(), SPoint(5, -1));
}

// Each mirrored coordinate becomes twice the axis minus itself: about x = 4, 10 becomes 8 - 10 =
// -2, while a coordinate on the axis, such as 4, stays. The other coordinate is not touched.
TEST(olLn, FlipsMirrorCoordinatesThatDifferFromTheAxis)
{
  struct Case {
    bool horizontal;
    int axis;
    SPoint start, end;
  };
  // Line (4, 7) -> (10, -3).
  const Case cases[] = {
      {true, 4, SPoint(4, 7), SPoint(-2, -3)},
      {true, 0, SPoint(-4, 7), SPoint(-10, -3)},
      {false, 7, SPoint(4, 7), SPoint(10, 17)},
      {false, -3, SPoint(4, -13), SPoint(10, -3)},
  };
  for (const Case& c : cases) {
    // Flips change the line in place, so every case starts from a new one.
    olLn line(SPoint(4, 7), SPoint(10, -3));
    if (c.horizontal)
      line.Exec_FlipHorzAbout(c.axis);
    else
      line.Exec_FlipVertAbout(c.axis);
    EXPECT_EQ(line.Qry_Start(), c.start) << c.horizontal << " " << c.axis;
    EXPECT_EQ(line.Qry_End(), c.end) << c.horizontal << " " << c.axis;
  }
}

TEST(olLn, PointsAlongAndBesideTheLine)
{
  const olLn line(SPoint(0, 0), SPoint(30, 40));
  EXPECT_EQ(line.Qry_MidPoint(), SPoint(15, 20));
  EXPECT_EQ(line.Qry_Length(), 50.0);
  EXPECT_EQ(line.Qry_PointAtDistance(0.0), SPoint(0, 0));
  EXPECT_EQ(line.Qry_PointAtDistance(25.0), SPoint(15, 20));
  // Distances past the length are not clamped: 100 on a line of length 50 gives the point twice as
  // far out as the end.
  EXPECT_EQ(line.Qry_PointAtDistance(100.0), SPoint(60, 80));
  // This is the direct distance between two points, not a length measured along the line, so the
  // point may lie anywhere.
  EXPECT_EQ(line.Qry_DistanceFromStart(SPoint(-3, 4)), 5.0);

  struct Case {
    SPoint point;
    double distance;
    SPoint result;
  };
  // The point moves along the unit normal to the left of the line's direction, here (-0.8, 0.6),
  // and a negative distance moves it to the right. For 10 the shift is (-8, 6), which takes (15,
  // 20) to (7, 26). The size of the distance decides whether it moves at all, so -0.5 leaves it in
  // place just as 0.999 does.
  const Case cases[] = {
      {SPoint(15, 20), 10.0, SPoint(7, 26)},  // left normal (-0.8, 0.6)
      {SPoint(15, 20), -10.0, SPoint(23, 14)},
      {SPoint(15, 20), 0.999, SPoint(15, 20)},  // below one unit: unchanged
      {SPoint(15, 20), 1.0, SPoint(14, 21)},    // (-0.8, 0.6) rounded
      {SPoint(15, 20), -0.5, SPoint(15, 20)},
      {SPoint(0, 0), 2.5, SPoint(-2, 1)},  // (-2.0, 1.5): the exact half is truncated
  };
  for (const Case& c : cases)
    EXPECT_EQ(line.Qry_PerpendicularPoint(c.point, c.distance), c.result) << c.distance;
  // A line of no length has no normal, so the point comes back unchanged even for a distance of
  // 10.
  EXPECT_EQ(olLn(SPoint(5, 5), SPoint(5, 5)).Qry_PerpendicularPoint(SPoint(1, 1), 10.0), SPoint(1, 1));
  EXPECT_EQ(olLn(SPoint(0, 0), SPoint(100, 0)).Qry_PerpendicularPoint(SPoint(5, 5), 1.0), SPoint(5, 6));
  EXPECT_EQ(line.Qry_PointAtDistanceFromEnd(0.0), SPoint(30, 40));
  EXPECT_EQ(line.Qry_PointAtDistanceFromEnd(25.0), SPoint(15, 20));
  // A negative distance from the end runs on beyond it: 50 units along (0.6, 0.8) takes (30, 40)
  // to (60, 80).
  EXPECT_EQ(line.Qry_PointAtDistanceFromEnd(-50.0), SPoint(60, 80));
  // A point near the end of the range moved further out stops at the end.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The shift is (-1.6e9, 1.2e9), which would carry both coordinates out of the 32-bit range. Each
  // is limited separately to its nearest bound; converting the out-of-range double directly would
  // be undefined behaviour.
  EXPECT_EQ(line.Qry_PerpendicularPoint(SPoint(kMin + 5, kMax - 5), 2.0e9), SPoint(kMin, kMax));
  EXPECT_EQ(line.Qry_PerpendicularPoint(SPoint(kMax - 5, kMin + 5), -2.0e9), SPoint(kMax, kMin));
}

TEST(olLn, PointAndAngleAtDistance)
{
  double angle = -1.0;
  const olLn up(SPoint(0, 0), SPoint(0, 100));
  // The first argument is the distance along the line, the second the sideways shift, positive to
  // the left. Going up, left is towards smaller x, so a shift of 10 gives x = -10.
  EXPECT_EQ(up.Qry_PointAndAngleAtDistance(40.0, 0.0, &angle), SPoint(0, 40));
  EXPECT_NEAR(angle, kPi / 2.0, 1e-6);
  EXPECT_EQ(up.Qry_PointAndAngleAtDistance(40.0, 10.0, &angle), SPoint(-10, 40));
  // A line pointing right has direction 0, not a full turn.
  const olLn right(SPoint(0, 0), SPoint(100, 0));
  EXPECT_EQ(right.Qry_PointAndAngleAtDistance(30.0, -5.0, &angle), SPoint(30, -5));
  // Qry_Measurements prints the full turn for this same direction, so the two results are not
  // interchangeable.
  EXPECT_EQ(angle, 0.0);
  // The angle output is optional: null is accepted and the point is still returned.
  EXPECT_EQ(right.Qry_PointAndAngleAtDistance(30.0, 0.0, nullptr), SPoint(30, 0));
}

TEST(olLn, ProjectionIsTheNearestPointOfTheSegment)
{
  const olLn line(SPoint(0, 0), SPoint(100, 0));
  EXPECT_EQ(line.Qry_Projection(SPoint(30, 50)), SPoint(30, 0));
  // Beyond an end, the foot would leave the segment: the nearer end.
  EXPECT_EQ(line.Qry_Projection(SPoint(-30, 50)), SPoint(0, 0));
  EXPECT_EQ(line.Qry_Projection(SPoint(130, -5)), SPoint(100, 0));
  // The foot of the perpendicular from (10, 0) on the diagonal is (5, 5), inside the segment, so
  // no end is substituted.
  EXPECT_EQ(olLn(SPoint(0, 0), SPoint(10, 10)).Qry_Projection(SPoint(10, 0)), SPoint(5, 5));
  // With no direction to project on, the result is the line's single point.
  EXPECT_EQ(olLn(SPoint(7, 7), SPoint(7, 7)).Qry_Projection(SPoint(10, 0)), SPoint(7, 7));
}

TEST(olLn, DashPointsAreTwoPointsWithExactEnds)
{
  const olLn line(SPoint(0, 0), SPoint(10, 0));
  const struct {
    const char* name;
    double from;
    double to;
    SPoint first;
    SPoint second;
  } cases[] = {
      {"whole line", 0.0, 10.0, SPoint(0, 0), SPoint(10, 0)},
      {"inner dash", 2.0, 7.0, SPoint(2, 0), SPoint(7, 0)},
      {"dash from the start", 0.0, 4.0, SPoint(0, 0), SPoint(4, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SPointArray points;
    // An entry placed beforehand shows that Qry_DashPoints appends to the array and does not clear
    // it; the new points are therefore at indexes 1 and 2.
    points.Add(SPoint(-1, -1));
    // The 7.0 does not split the line: even the 10-unit range yields just its two ends.
    line.Qry_DashPoints(points, 7.0, c.from, c.to);
    ASSERT_EQ(points.GetSize(), 3);
    EXPECT_EQ(points.GetAt(1), c.first);
    EXPECT_EQ(points.GetAt(2), c.second);
  }
}

TEST(olLn, OffsetIsTheParallelToTheLeft)
{
  const olLn line(SPoint(0, 0), SPoint(10, 0));
  const auto left = line.Qry_Offset(3.0);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->Qry_Start(), SPoint(0, 3));
  EXPECT_EQ(left->Qry_End(), SPoint(10, 3));
  // Below one unit the points do not move, as with Qry_PerpendicularPoint, but a figure is still
  // returned, not null.
  const auto same = line.Qry_Offset(0.5);
  EXPECT_EQ(same->Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(same->Qry_End(), SPoint(10, 0));
  // The integer distance gives the same parallel.
  const auto right = line.Qry_Offset(-7);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->Qry_Start(), SPoint(0, -7));
  EXPECT_EQ(right->Qry_End(), SPoint(10, -7));
}

TEST(olLn, TrimmedCutsFromEachEndAndVanishesAtTheLength)
{
  const olLn line(SPoint(0, 0), SPoint(10, 0));
  const auto trimmed = line.Qry_Trimmed(2.0, 3.0);
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->Qry_Start(), SPoint(2, 0));
  EXPECT_EQ(trimmed->Qry_End(), SPoint(7, 0));
  // The cuts 4 and 6 use up the whole length of 10. Equality already counts as nothing left, so
  // callers must expect null and not a single-point line.
  EXPECT_EQ(line.Qry_Trimmed(4.0, 6.0), nullptr);
  EXPECT_EQ(line.Qry_Trimmed(0.0, 10.5), nullptr);
}

// The line keeps its centre and direction while its length changes. For 40 on a vertical line of
// length 20, each end goes to 20 units from the centre. The result is 1 when the line was changed
// and 0 when the key, an equal length or a missing direction left it as it was.
TEST(olLn, SetMeasurementStretchesAboutTheCentre)
{
  const kDgmScale metric(0, kDgmScale::kMetre, 10.0, 100);
  const struct {
    const char* name;
    olLn line;
    const char* key;
    int value;
    int result;
    SPoint start;
    SPoint end;
  } cases[] = {
      {"raised to the floor of 4", olLn(SPoint(-10, 0), SPoint(10, 0)), "_length_", 1, 1, SPoint(-2, 0), SPoint(2, 0)},
      {"doubled along a vertical line", olLn(SPoint(0, -10), SPoint(0, 10)), "_length_", 40, 1, SPoint(0, -20),
       SPoint(0, 20)},
      {"unchanged length", olLn(SPoint(-10, 0), SPoint(10, 0)), "_length_", 20, 0, SPoint(-10, 0), SPoint(10, 0)},
      {"other key", olLn(SPoint(-10, 0), SPoint(10, 0)), "_rotation_", 40, 0, SPoint(-10, 0), SPoint(10, 0)},
      {"single point", olLn(SPoint(3, 3), SPoint(3, 3)), "_length_", 40, 0, SPoint(3, 3), SPoint(3, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The table holds the starting lines; the copy takes the change.
    olLn line = c.line;
    EXPECT_EQ(line.Exec_SetMeasurement(metric, c.key, c.value), c.result);
    EXPECT_EQ(line.Qry_Start(), c.start);
    EXPECT_EQ(line.Qry_End(), c.end);
  }
}

TEST(olLn, DashedDrawingShortensBothEnds)
{
  const olLn line(SPoint(0, 0), SPoint(10, 0));
  FakeFigureContext dc;
  line.Draw_Dashed(dc, 2.0, 3.0);
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"MoveTo 2,0", "LineTo 7,0"}));
  FakeFigureContext none;
  // Shortening by 4 and 6 leaves nothing of the length 10, and then not even a MoveTo is issued.
  line.Draw_Dashed(none, 4.0, 6.0);
  EXPECT_TRUE(none.calls.empty());
}

TEST(olLn, SegmentsAreOneStraightArcInEitherDirection)
{
  const olLn line(SPoint(1, 2), SPoint(8, 2));
  std::vector<std::unique_ptr<olArc>> segments;
  line.Qry_Segments(segments, false);
  // The second call appends to the same vector, so index 0 holds the forward arc and index 1 the
  // reversed one.
  line.Qry_Segments(segments, true);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0]->Qry_Start(), SPoint(1, 2));
  EXPECT_EQ(segments[0]->Qry_End(), SPoint(8, 2));
  EXPECT_EQ(segments[1]->Qry_Start(), SPoint(8, 2));
  EXPECT_EQ(segments[1]->Qry_End(), SPoint(1, 2));
  EXPECT_TRUE(segments[1]->Qry_IsStraight());
  // A line without length adds no segment, so the count stays at 2 and callers cannot rely on
  // receiving one.
  olLn(SPoint(4, 4), SPoint(4, 4)).Qry_Segments(segments, false);
  EXPECT_EQ(segments.size(), 2u);
}

TEST(olLn, CloneIsAnIndependentLine)
{
  olLn line(SPoint(1, 2), SPoint(3, 4));
  std::unique_ptr<kFigure> clone = line.Clone();
  // The copy is borrowed from clone, which owns it and has to live until the last check.
  auto* copy = dynamic_cast<olLn*>(clone.get());
  ASSERT_NE(copy, nullptr);
  line.SetStart(SPoint(9, 9));
  EXPECT_EQ(copy->Qry_Start(), SPoint(1, 2));
  EXPECT_EQ(copy->Qry_End(), SPoint(3, 4));
}

TEST(olLn, DrawsFromStartToEnd)
{
  FakeFigureContext dc;
  olLn(SPoint(1, 2), SPoint(3, 4)).Draw_Traced(dc);
  // Comparing the whole list also rules out extra state or style calls.
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"MoveTo 1,2", "LineTo 3,4"}));
}

// The first move with the left button down sets the start and captures the mouse; later moves drag
// the end, and letting the button go finishes and releases the capture. A release with no drag
// before it cancels and leaves the line at its default ends.
TEST(olLn, CreationByPressDragAndRelease)
{
  using E = event_mouse;
  const unsigned left = E::kLeftButton;
  struct Case {
    const char* name;
    std::vector<CreationStep> steps;
    int result;
    SPoint start;
    SPoint end;
    // Expected number of capture releases. The cancelled drags expect 0 and keep the ends reached
    // so far, so the line is not reset on cancelling.
    int releases;
  } cases[] = {
      {"press, drag and release",
       {{E::kMove, {50, 60}, left}, {E::kMove, {80, 90}, left}, {E::kLeftUp, {81, 92}}},
       kFigure::kTrackDone,
       {50, 60},
       {81, 92},
       1},
      {"press and release without moving", {{E::kLeftUp, {50, 60}}}, kFigure::kTrackCancel, {}, {}, 0},
      {"right button after a drag",
       {{E::kMove, {50, 60}, left}, {E::kMove, {80, 90}, left}, {E::kRightUp, {80, 90}}},
       kFigure::kTrackCancel,
       {50, 60},
       {80, 90},
       0},
      {"Escape after a drag",
       {{E::kMove, {50, 60}, left}, {E::kMove, {80, 90}, left}, {E::kEscape, {80, 90}}},
       kFigure::kTrackCancel,
       {50, 60},
       {80, 90},
       0},
      {"a move without the button", {{E::kMove, {50, 60}}}, kFigure::kTrackGoOn, {}, {}, 0},
      // The distance 100.04 is truncated to 100 along the snapped direction.
      {"Control snaps to 15 degrees about the start",
       {{E::kMove, {0, 0}, left}, {E::kMove, {50, 2}, left}, {E::kLeftUp, {100, 3}, E::kControl}},
       kFigure::kTrackDone,
       {0, 0},
       {100, 0},
       1},
  };
  // In the Control case the release at (100, 3) is 1.7 degrees off the horizontal, so it snaps to
  // 0 degrees and the end becomes (100, 0).
  for (const Case& c : cases) {
    olLn line;
    FakeWindow window;
    FakeTracker tracker;
    // The press point of every move is its own, so the tracker starts at the first move.
    EXPECT_EQ(RunCreation(line, c.steps, window, tracker), c.result) << c.name;
    EXPECT_EQ(line.Qry_Start(), c.start) << c.name;
    EXPECT_EQ(line.Qry_End(), c.end) << c.name;
    EXPECT_EQ(window.releases, c.releases) << c.name;
    // The capture is expected exactly when the first step is made with the left button held.
    EXPECT_EQ(window.captures, c.steps.front().keys == left ? 1 : 0) << c.name;
  }
}

// The end that is not dragged becomes the tracker's start and the centre for snapping. Without
// Control a point close to a horizontal or vertical through that centre is pulled onto it. With
// Control the direction goes to the nearest 15 degrees and the distance is truncated: from (100,
// 0) to (1, 77) it is 125.4 at about 142 degrees, so 125 at 135 degrees gives (12, 88).
TEST(olLn, EndHandleDragAnchorsTheTrackerAndSnapsAboutTheOtherEnd)
{
  const olLn line(SPoint(0, 0), SPoint(100, 0));
  struct Case {
    const char* name;
    int kind;
    unsigned keys;
    SPoint trackerStart;
    SPoint eventPoint;
  };
  // The event point (1, 77) lies one unit off the vertical through the start and far from any
  // axis through the end.
  const Case cases[] = {
      {"end onto the start's axis", 3, 0, SPoint(0, 0), SPoint(0, 77)},
      {"start far from the end's axes", 2, 0, SPoint(100, 0), SPoint(1, 77)},
      {"end at 15 degrees about the start", 3, event_mouse::kControl, SPoint(0, 0), SPoint(0, 77)},
      {"start at 15 degrees about the end", 2, event_mouse::kControl, SPoint(100, 0), SPoint(12, 88)},
      {"not an end handle", 4, 0, SPoint(-9, -9), SPoint(1, 77)},
  };
  for (const Case& c : cases) {
    olLn figure = line;
    FakeTracker tracker;
    // A value that none of the snapping cases expects, so the kind 4 case can show that the
    // tracker was left alone.
    tracker.start = SPoint(-9, -9);
    event_mouse event;
    event.point = SPoint(1, 77);
    event.keyFlags = c.keys;
    // The record carries a pointer to the event, and the constrained point is written back through
    // it into the local event.
    HandleDragRecord drag{c.kind, 0, 0.0, &event};
    figure.Exec_ConstrainHandleDrag(drag, tracker);
    EXPECT_EQ(tracker.start, c.trackerStart) << c.name;
    EXPECT_EQ(event.point, c.eventPoint) << c.name;
  }
}

TEST(olLn, WritesItsLengthWithTheScale)
{
  FakeStringTable strings;
  strings.Set(5698, "Length: ");
  const kDgmScale scale;
  const olLn line(SPoint(0, 0), SPoint(300, 400));
  std::ostringstream out;
  line.Exec_WriteMeasurements(out, scale);
  EXPECT_EQ(out.str(), "Length: " + scale.FormatLength(500));
  std::ostringstream forwarded;
  // The form with two more numbers is expected to write the same text, whatever those numbers are.
  line.Exec_WriteMeasurements(forwarded, scale, 1, 2);
  EXPECT_EQ(forwarded.str(), out.str());
}

TEST(olLn, ArchiveFormIsASchemaByteAndTwoTaggedPoints)
{
  olLn line(SPoint(-5, 7), SPoint(100000, 3));
  const std::vector<BYTE> bytes = Stored(line);
  // One schema byte, then a tag byte and two 16-bit coordinates for (-5, 7), then a tag byte and
  // two 32-bit ones, since 100000 does not fit into 16 bits. The second tag is therefore at offset
  // 1 + 5 = 6.
  ASSERT_EQ(bytes.size(), 1u + 5 + 9);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 1);  // short point
  EXPECT_EQ(bytes[6], 0);  // long point
  std::vector<BYTE> foreign = bytes;
  foreign[0] = 3;  // the schema byte is not checked
  CMemFile in(foreign.data(), foreign.size());
  CArchive ar(&in, CArchive::load);
  olLn loaded;
  loaded.Serialize(ar);
  EXPECT_EQ(loaded.Qry_Start(), line.Qry_Start());
  EXPECT_EQ(loaded.Qry_End(), line.Qry_End());

  // Removes half of the last 32-bit coordinate, so loading runs out of data while reading the end
  // and throws.
  std::vector<BYTE> cut(bytes.begin(), bytes.end() - 2);
  CMemFile shortFile(cut.data(), cut.size());
  CArchive shortArchive(&shortFile, CArchive::load);
  olLn broken;
  EXPECT_THROW(broken.Serialize(shortArchive), CArchiveException);
}

TEST(olLn, EditPointEditsTheEndAtThePoint)
{
  // The editor is shared by the whole program. The previous one is kept so that it can be restored
  // at the end; otherwise later tests would run with the last lambda set here.
  const PointEditor previous = SetPointEditor([](std::int32_t& x, std::int32_t& y) {
    x += 100;
    y = -1;
    return true;
  });
  olLn line(SPoint(1, 2), SPoint(3, 4));
  EXPECT_TRUE(line.Exec_EditPoint(SPoint(3, 4)));
  EXPECT_EQ(line.Qry_End(), SPoint(103, -1));
  EXPECT_EQ(line.Qry_Start(), SPoint(1, 2));
  // Neither end lies at this point, so the result is false although the installed editor accepts
  // everything.
  EXPECT_FALSE(line.Exec_EditPoint(SPoint(50, 50)));
  SetPointEditor([](std::int32_t&, std::int32_t&) { return true; });
  // An accepted edit counts as success even if the editor changed nothing.
  EXPECT_TRUE(line.Exec_EditPoint(SPoint(1, 2)));
  EXPECT_EQ(line.Qry_Start(), SPoint(1, 2));
  SetPointEditor([](std::int32_t& x, std::int32_t&) {
    x = 77;
    return false;
  });
  // The editor wrote 77 before refusing, and that value must not reach the line.
  EXPECT_FALSE(line.Exec_EditPoint(SPoint(1, 2)));
  EXPECT_EQ(line.Qry_Start(), SPoint(1, 2));
  SetPointEditor(previous);
}

TEST(olLn, ShapeComesFromTheRegisteredLineShapeMaker)
{
  const olLn line(SPoint(1, 2), SPoint(3, 4));
  // An empty maker removes whatever was registered, and CreateShape then returns null instead of
  // failing.
  InstallLineShapeMaker({});
  EXPECT_EQ(line.CreateShape(), nullptr);

  SPoint wrappedEnd;
  InstallLineShapeMaker([&](std::unique_ptr<outlineFigure> figure) -> std::unique_ptr<CObject> {
    // Recorded while the maker still has the figure, which it then hands on as the shape.
    wrappedEnd = figure->Qry_End();
    return figure;
  });
  std::unique_ptr<CObject> shape = line.CreateShape();
  ASSERT_NE(shape, nullptr);
  // The maker takes ownership of what it is given, so it has to receive a separate figure and not
  // the line itself.
  EXPECT_NE(shape.get(), static_cast<const CObject*>(&line));
  EXPECT_EQ(wrappedEnd, SPoint(3, 4));
  // The maker holds a reference to the local wrappedEnd, so it must be removed before this test
  // returns.
  InstallLineShapeMaker({});
}

TEST(olLn, ExtendMovesTheEndsOutward)
{
  struct Case {
    const char* name;
    // A pointer to the member function lets one table cover all three extending methods.
    void (olLn::*extend)(double);
    olLn line;
    double distance;
    SPoint start;
    SPoint end;
  };
  const Case cases[] = {
      {"both ends", &olLn::Extend, olLn(SPoint(0, 0), SPoint(10, 0)), 5.0, SPoint(-5, 0), SPoint(15, 0)},
      // The end moves away from the start already moved.
      {"both ends of a slanted line", &olLn::Extend, olLn(SPoint(0, 0), SPoint(3, 4)), 5.0, SPoint(-3, -4),
       SPoint(6, 8)},
      {"negative shortens", &olLn::Extend, olLn(SPoint(0, 0), SPoint(10, 0)), -2.0, SPoint(2, 0), SPoint(8, 0)},
      {"start only", &olLn::ExtendStart, olLn(SPoint(0, 0), SPoint(0, 10)), 4.0, SPoint(0, -4), SPoint(0, 10)},
      {"end only", &olLn::ExtendEnd, olLn(SPoint(0, 0), SPoint(0, 10)), 4.0, SPoint(0, 0), SPoint(0, 14)},
      {"single point stays", &olLn::Extend, olLn(SPoint(3, 3), SPoint(3, 3)), 5.0, SPoint(3, 3), SPoint(3, 3)},
  };
  for (const Case& c : cases) {
    olLn line = c.line;
    (line.*c.extend)(c.distance);
    EXPECT_EQ(line.Qry_Start(), c.start) << c.name;
    EXPECT_EQ(line.Qry_End(), c.end) << c.name;
  }
}

// Without the flag, the handle is placed at its own end plus the given offset: (10, 20) plus (3,
// 4) is (13, 24). With the flag it sits exactly on the opposite end and the offset is ignored. The
// anchor is the handle's own end in both cases.
TEST(olLn, EndHandleSitsAtItsEndOrOnTheOther)
{
  const olLn line(SPoint(10, 20), SPoint(30, -40));
  FakeFigureContext dc;
  HandleList handles;
  line.Exec_BuildEndHandle(dc, handles, 1, false, 3, 4);
  line.Exec_BuildEndHandle(dc, handles, 2, true, 3, 4);
  // Only 1 and 2 name an end; for 3 no handle is added, so the list stays at two.
  line.Exec_BuildEndHandle(dc, handles, 3, false, 0, 0);
  ASSERT_EQ(handles.size(), 2u);
  EXPECT_TRUE(handles[0]->IsKindOf(RUNTIME_CLASS(CRectHandlePoint)));
  EXPECT_EQ(handles[0]->Qry_Position(), SPoint(13, 24));
  EXPECT_EQ(handles[0]->Qry_Anchor(), SPoint(10, 20));
  EXPECT_EQ(handles[0]->Qry_Direction(), 1);
  EXPECT_EQ(handles[1]->Qry_Position(), SPoint(10, 20));
  EXPECT_EQ(handles[1]->Qry_Anchor(), SPoint(30, -40));
  EXPECT_EQ(handles[1]->Qry_Direction(), 2);
  for (const auto& handle : handles) {
    EXPECT_EQ(handle->Qry_Cursor(), 32515);
    EXPECT_EQ(handle->Qry_Priority(), 3);
    EXPECT_EQ(handle->Qry_Owner(), nullptr);
  }
}

TEST(olLn, BandIsAFilledRectangleInThePenColour)
{
  const olLn line(SPoint(0, 0), SPoint(100, 0));
  FakeFigureContext thin;
  line.Draw_Band(thin);
  // With the context's default width there is no band to fill, and the line is drawn as a plain
  // stroke.
  EXPECT_EQ(thin.calls, (std::vector<std::string>{"MoveTo 0,0", "LineTo 100,0"}));

  FakeFigureContext dc;
  dc.lineWidth = 4;
  dc.penColour = RGB(10, 20, 30);
  line.Draw_Band(dc);
  // Width 4 puts the corners 2 units to each side, going round from the start's left to its right,
  // then the end's right and left. The style is applied between saving and restoring, so the
  // context gets its former state back.
  EXPECT_EQ(dc.calls,
            (std::vector<std::string>{"SaveState", "ApplyStyle", "Polygon 0,2 0,-2 100,-2 100,2", "RestoreState 1"}));
  ASSERT_EQ(dc.appliedStyles.size(), 1u);
  const DrawStyle& style = dc.appliedStyles[0];
  EXPECT_TRUE(style.solidFill);
  // The pen colour is used for both fill and outline.
  EXPECT_EQ(style.fillColour, RGB(10, 20, 30));
  EXPECT_EQ(style.lineColour, RGB(10, 20, 30));
  EXPECT_EQ(style.linePattern, 0);
  EXPECT_EQ(style.profile, 0);
}

TEST(olLn, MitredBandCutsItsEndsAtTheAngles)
{
  const olLn line(SPoint(0, 0), SPoint(100, 0));
  struct Case {
    const char* name;
    int width;
    int startAngle;
    int endAngle;
    int result;
    const char* polygon;
  };
  // At 45 degrees the half width 2 stretches to 2.83 along the cross line, which is 2 units in x
  // and 2 in y, so the start's corners are (-2, 2) and (2, -2). The end uses the opposite angle,
  // so its cut leans the other way.
  const Case cases[] = {
      // Half of 5 is 2: the start's corners lie 2 left and 3 right, the end's 2 right and 3 left.
      {"square ends", 5, 0, 0, 1, "Polygon 0,2 0,-3 100,-2 100,3"},
      // Each cross line turns 45 degrees and stretches to 2 / cos 45 on either side of its end.
      {"cut ends", 4, 45, -45, 1, "Polygon -2,2 2,-2 98,-2 102,2"},
      {"no width", 0, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    FakeFigureContext dc;
    dc.lineWidth = c.width;
    EXPECT_EQ(line.Draw_MitredBand(dc, c.startAngle, c.endAngle), c.result) << c.name;
    // The empty string stands in for a null polygon, because a std::string must not be built from
    // a null pointer. In that case the list is not used and no calls are expected.
    const std::vector<std::string> painted{"SaveState", "ApplyStyle", c.polygon ? c.polygon : "", "RestoreState 1"};
    EXPECT_EQ(dc.calls, c.polygon ? painted : std::vector<std::string>()) << c.name;
  }
  SPointArray corners;
  // A width of 0 adds no corners, matching the result 0 and the absence of drawing above.
  line.Qry_MitredBandCorners(0, 0, 0, corners);
  EXPECT_TRUE(corners.IsEmpty());
  line.Qry_MitredBandCorners(5, 0, 0, corners);
  ASSERT_EQ(corners.GetSize(), 4);
  EXPECT_EQ(corners.GetAt(3), SPoint(100, 3));
}
}  // namespace
