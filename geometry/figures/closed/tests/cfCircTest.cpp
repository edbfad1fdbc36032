/*
 * Checks a circle that keeps its geometry in an inner square whose side is the diameter and whose
 * rotation stays 0. Tests change the circle and read that square back through SquareOf, or check
 * which kind of figure a conversion returns. The fixture supplies the rectangle, ellipse and
 * polygon makers, and some results depend on them: a sheared copy is null once the polygon maker
 * is dropped.
 */
#include "geometry/figures/closed/cfCirc.h"

#include "core/base/MathUtil.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/tests/ClosedKindsFixture.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "geometry/kDgmScale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {
class cfCircTest : public ClosedKindsTest {};

const cfSq& SquareOf(const cfCirc& circle)
{
  // Throws when the inner figure is missing or of another kind, which fails the test instead of
  // dereferencing null. The reference belongs to the circle and must not outlive it.
  const auto* square = dynamic_cast<const cfSq*>(circle.Qry_Inner());
  if (!square)
    throw std::runtime_error("no square");
  return *square;
}

TEST_F(cfCircTest, DraggedFromTheCentreToTheRim)
{
  cfCirc circle(SPoint(50, 50), 1);
  // The first point is the centre and the second lies on the rim: the offset (3, 4) has length 5,
  // hence a square of side 10.
  circle.SetFromCorners(SPoint(0, 0), SPoint(3, 4));
  EXPECT_EQ(SquareOf(circle).Qry_Rect(), kRect(SPoint(0, 0), 10, 10, 0.0));
  EXPECT_DOUBLE_EQ(circle.Qry_Radius(), 5.0);
  // Two equal points would give radius 0; the circle keeps its former geometry.
  circle.SetFromCorners(SPoint(7, 7), SPoint(7, 7));
  EXPECT_EQ(SquareOf(circle).Qry_Rect(), kRect(SPoint(0, 0), 10, 10, 0.0));

  FakeWindow window;
  FakeTracker tracker;
  cfCirc created;
  event_mouse event;
  event.context = &window;
  event.anchor = SPoint(100, 100);
  event.keyFlags = event_mouse::kLeftButton;
  // The offset from the anchor is (30, 40), so the radius is 50 and the width 100.
  event.point = SPoint(130, 140);
  EXPECT_EQ(created.Exec_TrackCreate(event, tracker), kFigure::kTrackGoOn);
  event.kind = event_mouse::kLeftUp;
  EXPECT_EQ(created.Exec_TrackCreate(event, tracker), kFigure::kTrackDone);
  EXPECT_EQ(created.Qry_FigureCenter(), SPoint(100, 100));
  EXPECT_EQ(created.Qry_Width(), 100);
  EXPECT_EQ(window.dc.calls.back(), "RestoreState 1");
}

TEST_F(cfCircTest, MeasurementsGiveTheRoundedRadius)
{
  cfCirc circle;
  // Half of 11 is reported as 5. The extra length is added to the radius after halving: 5 + 3 = 8,
  // where halving 14 would give 7.
  circle.SetInner(std::make_unique<cfSq>(SPoint(0, 0), 11, 0.0));
  EXPECT_EQ(circle.Qry_Measurements(0, 0), "_radius_=5");
  EXPECT_EQ(circle.Qry_Measurements(0, 3), "_radius_=8");
  const kDgmScale scale;
  std::ostringstream out;
  cfCirc(SPoint(0, 0), 25).Exec_WriteMeasurements(out, scale, 1, 2);
  EXPECT_EQ(out.str(), "Radius: " + scale.FormatLength(25));
}

TEST_F(cfCircTest, NeverTurnsButMovesAboutAnotherPivot)
{
  cfCirc circle(SPoint(100, 0), 10);
  circle.Exec_RotateAround(1.0, SPoint(100, 0));
  circle.Exec_Rotate(1.0);
  circle.Exec_FlipHorzAbout(0);
  circle.Exec_FlipVertAbout(0);
  EXPECT_EQ(SquareOf(circle).Qry_Rect(), kRect(SPoint(100, 0), 20, 20, 0.0));
  // A quarter turn about the origin carries the centre from (100, 0) to (0, 100), while the square
  // itself stays upright.
  circle.Exec_RotateAround(kPi / 2, SPoint(0, 0));
  EXPECT_EQ(SquareOf(circle).Qry_Rect(), kRect(SPoint(0, 100), 20, 20, 0.0));
  circle.SetRotation(0.7);
  EXPECT_EQ(circle.Qry_Rotation(), 0.0);
}

TEST_F(cfCircTest, TransformsKeepACircleOrTurnItIntoAnEllipse)
{
  SMatrix doubling;
  doubling.SetScaling(2.0, 2.0, SPoint(0, 0));
  SMatrix stretch;
  stretch.SetScaling(2.0, 1.0, SPoint(0, 0));
  SMatrix shear;
  shear.SetIdentity();
  // One off-diagonal term slants the axes, so the result is neither a circle nor an upright
  // ellipse.
  shear.At(1, 0) = 0.5;
  const cfCirc circle(SPoint(10, 10), 20);

  const std::unique_ptr<closedFigure> bigger = circle.Qry_TransformedCopy(doubling);
  EXPECT_EQ(As<cfCirc>(bigger).Qry_FigureCenter(), SPoint(20, 20));
  EXPECT_EQ(As<cfCirc>(bigger).Qry_Width(), 80);
  const std::unique_ptr<closedFigure> oval = circle.Qry_TransformedCopy(stretch);
  EXPECT_EQ(As<cfEllip>(oval).Qry_Box().Qry_Rect(), kRect(SPoint(20, 10), 80, 40, 0.0));
  const std::unique_ptr<closedFigure> sheared = circle.Qry_TransformedCopy(shear);
  const SRect box = SquareOf(circle).Qry_BoundingRect();
  // The expected radius is an eighth of the perimeter of the bounds before the shear, cut to a
  // whole number and then doubled. Keep the order of the integer operations.
  EXPECT_EQ(As<cfCirc>(sheared).Qry_Width(), (box.Width() + box.Height()) * 2 / 8 * 2);
  DropPolygonKind();
  EXPECT_EQ(circle.Qry_TransformedCopy(shear), nullptr);

  cfCirc moved(circle);
  // Transforming in place cannot change the kind, so the uneven stretch moves the centre to (20,
  // 10) and leaves the size at 40. The copy above became an 80 by 40 ellipse instead.
  moved.Exec_Transform(stretch);
  EXPECT_EQ(SquareOf(moved).Qry_Rect(), kRect(SPoint(20, 10), 40, 40, 0.0));
  moved.Exec_Scale(1.5);
  EXPECT_EQ(SquareOf(moved).Qry_Rect(), kRect(SPoint(30, 15), 60, 60, 0.0));
}

TEST_F(cfCircTest, InsideDistanceAndHit)
{
  const cfCirc circle(SPoint(0, 0), 10);
  struct Case {
    SPoint point;
    bool inside;
    // Distance to the rim without a sign. For (7, 7) the squared distance from the centre is 98,
    // just inside 100; for (8, 7) it is 113, just outside.
    double distance;
  } cases[] = {{SPoint(0, 0), true, 10.0},
               {SPoint(7, 7), true, 10 - std::sqrt(98.0)},
               {SPoint(8, 7), false, std::sqrt(113.0) - 10},
               {SPoint(20, 0), false, 10.0},
               {SPoint(0, -10), true, 0.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(circle.Qry_Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_DOUBLE_EQ(circle.Qry_Distance(c.point), c.distance);
    // A hit means close to the rim, so the centre is contained but not hit.
    EXPECT_EQ(circle.Qry_HitTest(c.point, 1.0), c.distance <= 1.0);
  }
  EXPECT_EQ(circle.Qry_BoundingRect(), SRect(-10, 10, 10, -10));
}

TEST_F(cfCircTest, OutlinePointsCloseTheRim)
{
  const cfCirc circle(SPoint(100, 50), 10);
  struct Case {
    double step;
    // The count is the whole part of a full turn divided by the step, at least 1 and at most
    // 65536: 6.28 / 1.0 gives 6 and 6.28 / 4.0 gives 1.
    std::size_t count;
  } cases[] = {{1.0, 6}, {0.1, 62}, {3.0, 2}, {4.0, 1}, {10.0, 1}, {0.0, 1u << 16}};
  for (const Case& c : cases) {
    // Starts with a stray point to show that tracing replaces the former contents.
    SPointArray points{SPoint(1, 1)};
    circle.TraceOutline(points, c.step);
    ASSERT_EQ(static_cast<std::size_t>(points.GetSize()), c.count) << c.step;
    EXPECT_EQ(points.First(), SPoint(110, 50));
    EXPECT_EQ(points.Last(), SPoint(110, 50)) << c.step;
    // Rounding both coordinates to whole units can shift a point by about 0.71, hence the
    // tolerance.
    for (const SPoint& p : points)
      EXPECT_NEAR(SPoint::Distance(p, SPoint(100, 50)), 10.0, 0.75) << c.step;
  }
  SPointArray six;
  circle.TraceOutline(six, 1.0);
  // Six points span five equal steps, because the last repeats the first.
  const double a = kFullTurn / 5;
  EXPECT_EQ(six.GetAt(1), SPoint(100 + RoundToInt(10 * std::cos(a)), 50 + RoundToInt(10 * std::sin(a))));
}

TEST_F(cfCircTest, DrawsThroughTheContextsCircle)
{
  const cfCirc circle(SPoint(0, 0), 10);
  FakeFigureContext dc;
  circle.Draw(dc);
  circle.Draw_Outline(dc);
  circle.Draw_WithGuides(dc);
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"Circle", "Circle", "Circle"}));
}

TEST_F(cfCircTest, ConversionsGiveEllipsesWithEqualAxes)
{
  const cfCirc circle(SPoint(5, 5), 10);
  // Even ToCircle returns a cfEllip, and the circumscribed ellipse is no larger than the circle
  // here.
  for (const std::unique_ptr<closedFigure>& round :
       {circle.ToEllipse(), circle.ToCircumscribedEllipse(), circle.ToCircle()})
    EXPECT_EQ(As<cfEllip>(round).Qry_Box().Qry_Rect(), kRect(SPoint(5, 5), 20, 20, 0.0));
  EXPECT_EQ(As<cfRect>(circle.ToRect()).Qry_Rect(), kRect(SPoint(5, 5), 20, 20, 0.0));
  EXPECT_EQ(As<cfSq>(circle.ToSquare()).Qry_Width(), 20);
  EXPECT_EQ(circle.ToPolygon(), nullptr);
  const std::unique_ptr<closedFigure> copy = DowncastFigure<closedFigure>(circle.Clone());
  EXPECT_EQ(As<cfCirc>(copy).Qry_FigureCenter(), SPoint(5, 5));
  // The clone owns its own square; sharing it would make a change to one circle show in the other.
  EXPECT_NE(static_cast<const cfCirc&>(*copy).Qry_Inner(), circle.Qry_Inner());
}

TEST_F(cfCircTest, StoredAsASchemaByteAndTheSquareObject)
{
  cfCirc circle(SPoint(-7, 40000), 12);
  const std::vector<BYTE> bytes = Stored(circle);
  ASSERT_GT(bytes.size(), 1u);
  EXPECT_EQ(bytes[0], 1);
  cfSq square(SPoint(-7, 40000), 24, 0.0);
  const std::vector<BYTE> body = Stored(square);
  ASSERT_GT(bytes.size(), body.size());
  // The square's own bytes come last, after the schema byte and the class record naming cfSq.
  EXPECT_TRUE(std::equal(body.begin(), body.end(), bytes.end() - static_cast<std::ptrdiff_t>(body.size())));
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("cfSq"), std::string::npos);
  cfCirc loaded;
  Load(loaded, bytes);
  EXPECT_EQ(SquareOf(loaded).Qry_Rect(), square.Qry_Rect());
}
}  // namespace
