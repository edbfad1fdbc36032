/*
 * Tests an ellipse that is held as a turned box plus a cached outline of points. The geometric
 * expectations come from the box: foci, containment, distance and parameter points follow from its
 * centre, width, height and rotation. The cache tests follow a cycle: the outline starts dirty and
 * holding the box corners, Exec_Retrace fills it with a step taken from the context, moves carry
 * the points along, and reshaping puts the corners back. The conversion and archive tests check
 * which box comes out and that a loaded ellipse starts again with an untraced cache.
 */
#include "geometry/figures/closed/cfEllip.h"

#include "core/base/MathUtil.h"
#include "core/display/DisplayQueries.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/closed/tests/ClosedKindsFixture.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "geometry/kDgmScale.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {
class cfEllipTest : public ClosedKindsTest {};

// Copies the corners into a vector so that they compare directly with Cached(). An ellipse whose
// cache has been reset holds exactly these points in this order.
std::vector<SPoint> CornersOf(const cfEllip& ellipse)
{
  const auto& corners = ellipse.Qry_Box().Qry_Corners();
  return std::vector<SPoint>(corners.begin(), corners.end());
}

std::vector<SPoint> Cached(const cfEllip& ellipse)
{
  const SPointArray& points = ellipse.Qry_OutlinePoints();
  return std::vector<SPoint>(points.begin(), points.end());
}

// The foci lie sqrt(a^2 - b^2) from the centre: half axes 50 and 30 give 40. With width 60 and
// height 100 they move to the vertical axis, 20 + 40 and 20 - 40. A quarter turn carries (40, 0)
// to (0, 40), and equal axes put both foci on the centre.
TEST_F(cfEllipTest, FociLieOnTheLongerAxisAndTurnWithTheEllipse)
{
  struct Case {
    kRect box;
    SPoint first, second;
  } cases[] = {
      {kRect(SPoint(0, 0), 100, 60, 0.0), SPoint(40, 0), SPoint(-40, 0)},
      {kRect(SPoint(10, 20), 60, 100, 0.0), SPoint(10, 60), SPoint(10, -20)},
      {kRect(SPoint(0, 0), 100, 60, kPi / 2), SPoint(0, 40), SPoint(0, -40)},
      {kRect(SPoint(5, 5), 50, 50, 1.0), SPoint(5, 5), SPoint(5, 5)},
  };
  for (const Case& c : cases) {
    const auto [first, second] = cfEllip(c.box).Qry_Foci();
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

// Containment compares the sum of the distances to the two foci with the longer axis, 100. For
// (49, 0) the sum is 9 + 89 = 98, inside; for (0, 31) it is about 101.2, outside.
TEST_F(cfEllipTest, InsideDistanceAndHit)
{
  const cfEllip oval(SPoint(0, 0), 100, 60);
  struct Case {
    SPoint point;
    bool inside;
  } cases[] = {{SPoint(0, 0), true},  {SPoint(40, 10), true}, {SPoint(45, 25), false},
               {SPoint(49, 0), true}, {SPoint(0, 31), false}, {SPoint(200, 0), false}};
  for (const Case& c : cases)
    EXPECT_EQ(oval.Qry_Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
  EXPECT_DOUBLE_EQ(oval.Qry_Distance(SPoint(50, 0)), 0.0);
  EXPECT_DOUBLE_EQ(oval.Qry_Distance(SPoint(0, 0)), 10.0);  // |100 - (40 + 40)| / 2
  EXPECT_TRUE(oval.Qry_HitTest(SPoint(0, 30), 0.5));
  // The centre is 10 from the outline by this measure, so a tolerance of 9 misses and exactly 10
  // hits: the limit is inclusive.
  EXPECT_FALSE(oval.Qry_HitTest(SPoint(0, 0), 9.0));
  EXPECT_TRUE(oval.Qry_HitTest(SPoint(0, 0), 10.0));

  // With equal axes the test becomes the plain radius of 50. (40, 40) is about 56.6 from the
  // centre and (35, 35) about 49.5, while (30, 40) lies exactly on the circle.
  const cfEllip round(SPoint(0, 0), 100, 100);
  EXPECT_FALSE(round.Qry_Contains(SPoint(50, 50)));
  EXPECT_FALSE(round.Qry_Contains(SPoint(40, 40)));
  EXPECT_TRUE(round.Qry_Contains(SPoint(35, 35)));
  EXPECT_DOUBLE_EQ(round.Qry_Distance(SPoint(30, 40)), 0.0);
}

TEST_F(cfEllipTest, BoundsOfATurnedEllipseComeFromItsTracedOutline)
{
  const cfEllip straight(SPoint(10, 10), 100, 60);
  // SRect takes left, top, right, bottom with y growing upwards, so the top is 10 + 30 = 40 and
  // the bottom 10 - 30 = -20.
  EXPECT_EQ(straight.Qry_BoundingRect(), SRect(-40, 40, 60, -20));
  const cfEllip turned(kRect(SPoint(0, 0), 100, 60, kPi / 4));
  SPointArray points;
  // The bounds must equal the box around a 64-point trace exactly, so a change to the number of
  // points or their rounding can change the bounding rectangle.
  turned.TracePoints(points, 64);
  SRect expected(points.First().x, points.First().y, points.First().x, points.First().y);
  for (const SPoint& p : points)
    expected.IncludePoint(p);
  EXPECT_EQ(turned.Qry_BoundingRect(), expected);
  // The half width of an ellipse turned by 45 degrees is sqrt((50^2 + 30^2) / 2), about 41.2. The
  // turned box reaches about 56.6, which is why its own bounds would be too wide.
  EXPECT_NEAR(expected.right, std::sqrt(50.0 * 50 / 2 + 30.0 * 30 / 2), 1.0);
  EXPECT_LT(expected.Width(), turned.Qry_Box().Qry_BoundingRect().Width());
  EXPECT_EQ(turned.Qry_Center(), expected.Qry_Center());
}

TEST_F(cfEllipTest, TracedPointsFollowTheRotationRecurrence)
{
  const cfEllip oval(SPoint(10, 20), 100, 60);
  // The list starts with a stale point to show that tracing replaces the contents instead of
  // appending. Four points fall on the ends of the axes, and a count of zero leaves the list
  // empty.
  SPointArray points{SPoint(9, 9)};
  oval.TracePoints(points, 4);
  EXPECT_EQ(std::vector<SPoint>(points.begin(), points.end()),
            (std::vector<SPoint>{SPoint(60, 20), SPoint(10, 50), SPoint(-40, 20), SPoint(10, -10)}));
  oval.TracePoints(points, 0);
  EXPECT_TRUE(points.IsEmpty());

  const cfEllip turned(kRect(SPoint(-5, 7), 300, 120, 0.8));
  turned.TracePoints(points, 100);
  ASSERT_EQ(points.GetSize(), 100);
  for (std::ptrdiff_t k = 0; k < points.GetSize(); ++k) {
    const double t = k * kFullTurn / 100;
    const double x = 150 * std::cos(t) * std::cos(0.8) - 60 * std::sin(t) * std::sin(0.8) - 5;
    const double y = 150 * std::cos(t) * std::sin(0.8) + 60 * std::sin(t) * std::cos(0.8) + 7;
    // The reference point is computed from the angle and rounded on its own, so a traced point may
    // differ from it by rounding and accumulated error. The limit of 1.5 allows about one unit
    // each way.
    EXPECT_LE(SPoint::Distance(points.GetAt(k), SPoint(RoundToInt(x), RoundToInt(y))), 1.5) << k;
  }

  // The step sets the number of points within limits. A perimeter of about 255 in steps of 10
  // gives 25; a step too long or negative gives the minimum of 8, and a zero step gives the
  // ceiling of 65536 instead of dividing without end.
  struct Case {
    double step;
    std::ptrdiff_t count;
  } cases[] = {{10.0, 25}, {1000.0, 8}, {-1.0, 8}, {0.0, 1 << 16}};
  for (const Case& c : cases) {
    oval.TraceByStep(points, c.step);
    EXPECT_EQ(points.GetSize(), c.count) << c.step;
  }
}

TEST_F(cfEllipTest, RetracesOnlyWhenTheStepGetsFinerAndDrawsThroughTheContext)
{
  const double gap = GetArcPixelGap();
  cfEllip oval(SPoint(0, 0), 100, 60);
  EXPECT_EQ(Cached(oval), CornersOf(oval));
  EXPECT_TRUE(oval.Qry_Cache().Qry_IsDirty());
  EXPECT_EQ(oval.Qry_Cache().Qry_Tolerance(), kTracer::kResetTolerance);

  FakeFigureContext dc;
  dc.unitsPerPixel = 1.0;
  // Drawing goes to the context's own ellipse call and leaves the cached outline untouched, so the
  // cache is still dirty afterwards. Only the explicit retrace fills it.
  oval.Draw(dc);
  EXPECT_EQ(dc.calls, std::vector<std::string>{"EllipseFigure"});
  EXPECT_TRUE(oval.Qry_Cache().Qry_IsDirty());
  // Exec_Retrace returns 1 when it traced and 0 when the cached points were kept. The step it
  // records is the pixel gap times unitsPerPixel, here gap * 1.
  EXPECT_EQ(oval.Exec_Retrace(dc), 1);
  EXPECT_FALSE(oval.Qry_Cache().Qry_IsDirty());
  EXPECT_DOUBLE_EQ(oval.Qry_Cache().Qry_Tolerance(), gap);
  const std::vector<SPoint> first = Cached(oval);
  SPointArray expected;
  oval.TraceByStep(expected, gap);
  EXPECT_EQ(first, std::vector<SPoint>(expected.begin(), expected.end()));

  EXPECT_EQ(oval.Exec_Retrace(dc), 0);
  // Three units per pixel would ask for a coarser step than the cached one, so the finer points
  // stay and the recorded step does not change.
  dc.unitsPerPixel = 3.0;
  EXPECT_EQ(oval.Exec_Retrace(dc), 0);
  EXPECT_EQ(Cached(oval), first);
  EXPECT_DOUBLE_EQ(oval.Qry_Cache().Qry_Tolerance(), gap);

  // A quarter unit per pixel asks for a step of gap * 0.25, finer than the cached one, so the
  // outline is traced again with more points.
  dc.unitsPerPixel = 0.25;
  EXPECT_EQ(oval.Exec_Retrace(dc), 1);
  EXPECT_GT(Cached(oval).size(), first.size());
  EXPECT_DOUBLE_EQ(oval.Qry_Cache().Qry_Tolerance(), gap * 0.25);

  // Scaling marks the cache dirty, which forces a retrace although the zoom is the same. The first
  // point is then the doubled half width, 50 * 2 = 100.
  oval.Exec_Scale(2.0);
  EXPECT_TRUE(oval.Qry_Cache().Qry_IsDirty());
  EXPECT_EQ(oval.Exec_Retrace(dc), 1);
  EXPECT_FALSE(oval.Qry_Cache().Qry_IsDirty());
  EXPECT_EQ(oval.Qry_OutlinePoints().First(), SPoint(100, 0));
}

// Translation and mirroring are applied to the cached points themselves, so the expected list is
// the earlier trace moved by the same arithmetic. A retrace could round differently and would not
// match point for point.
TEST_F(cfEllipTest, OffsetsAndFlipsMoveTheCachedPoints)
{
  cfEllip oval(kRect(SPoint(10, 0), 100, 60, 0.3));
  FakeFigureContext dc;
  oval.Exec_Retrace(dc);
  const std::vector<SPoint> before = Cached(oval);
  oval.Exec_Offset(5, -3);
  std::vector<SPoint> moved = before;
  for (SPoint& p : moved)
    p.Offset(5, -3);
  EXPECT_EQ(Cached(oval), moved);
  EXPECT_FALSE(oval.Qry_Cache().Qry_IsDirty());

  // Mirroring about x = 15 maps x to 2 * 15 - x. The offset has already moved the centre from 10
  // to 15, so it lies on the mirror line and stays there.
  oval.Exec_FlipHorzAbout(15);
  for (SPoint& p : moved)
    p.x = 30 - p.x;
  EXPECT_EQ(Cached(oval), moved);
  EXPECT_EQ(oval.Qry_FigureCenter(), SPoint(15, -3));
  EXPECT_DOUBLE_EQ(oval.Qry_Rotation(), 0.3);
  oval.Exec_FlipVertAbout(0);
  for (SPoint& p : moved)
    p.y = -p.y;
  EXPECT_EQ(Cached(oval), moved);
}

TEST_F(cfEllipTest, ReshapingResetsTheCacheToTheCorners)
{
  FakeFigureContext dc;
  // The changes are lambdas without captures, which convert to plain function pointers. Each runs
  // on a freshly traced ellipse, so the dirty flag checked below can only come from the change
  // itself.
  struct Case {
    const char* name;
    void (*change)(cfEllip&);
  } cases[] = {
      {"handle", [](cfEllip& e) { e.Exec_MoveHandle(SPoint(-80, 0), cfRect::kSideHandle, 0, 0.0); }},
      {"corners", [](cfEllip& e) { e.SetFromCorners(SPoint(0, 0), SPoint(30, 20)); }},
      {"rotation", [](cfEllip& e) { e.SetRotation(1.0); }},
  };
  for (const Case& c : cases) {
    cfEllip oval(SPoint(0, 0), 100, 60);
    oval.Exec_Retrace(dc);
    c.change(oval);
    EXPECT_EQ(Cached(oval), CornersOf(oval)) << c.name;
    EXPECT_TRUE(oval.Qry_Cache().Qry_IsDirty()) << c.name;
    EXPECT_EQ(oval.Qry_Cache().Qry_Tolerance(), kTracer::kResetTolerance) << c.name;
  }
}

TEST_F(cfEllipTest, PointAtParameterAndMeasurements)
{
  const cfEllip oval(SPoint(10, 20), 100, 60);
  // Parameter 0 is the end of the half width and kPi / 2 the end of the half height, before the
  // box's rotation is applied: a quarter turn takes (50, 0) to (0, 50).
  EXPECT_EQ(oval.Qry_PointAtParameter(0.0), SPoint(60, 20));
  EXPECT_EQ(oval.Qry_PointAtParameter(kPi / 2), SPoint(10, 50));
  const cfEllip turned(kRect(SPoint(0, 0), 100, 60, kPi / 2));
  EXPECT_EQ(turned.Qry_PointAtParameter(0.0), SPoint(0, 50));

  const kDgmScale scale;
  std::ostringstream round;
  // Equal axes are reported as a radius, halved in whole units: 41 gives 20. Unequal axes are
  // reported as width by height.
  cfEllip(SPoint(0, 0), 41, 41).Exec_WriteMeasurements(round, scale);
  EXPECT_EQ(round.str(), "Radius: " + scale.FormatLength(20));
  std::ostringstream oblong;
  oval.Exec_WriteMeasurements(oblong, scale);
  EXPECT_EQ(oblong.str(), scale.FormatLength(100) + " x " + scale.FormatLength(60));
  // This text counts both end units, so 100 and 60 appear as 101 and 61, unlike the measurements
  // written above.
  EXPECT_EQ(oval.Qry_Measurements(0, 1), "_height_=61;_width_=101;_rotation_=0.000000");
}

// Qry_Center is the centre of the bounds, while Qry_FigureCenter is that of the box. Exec_Rotate
// turns about the former, so where rounding makes them differ the box centre moves too; the
// expected centre is therefore rotated about the pivot taken beforehand.
TEST_F(cfEllipTest, CentreIsThatOfTheBoundsAndRotateTurnsAboutIt)
{
  cfEllip oval(kRect(SPoint(0, 0), 101, 61, 0.7));
  EXPECT_EQ(oval.Qry_Center(), oval.Qry_BoundingRect().Qry_Center());
  EXPECT_EQ(oval.Qry_FigureCenter(), SPoint(0, 0));
  const SPoint pivot = oval.Qry_Center();
  SPoint expected(0, 0);
  expected.RotateAbout(0.5, pivot);
  oval.Exec_Rotate(0.5);
  EXPECT_EQ(oval.Qry_FigureCenter(), expected);
  EXPECT_NEAR(oval.Qry_Rotation(), 1.2, 1e-9);
}

TEST_F(cfEllipTest, TransformedCopies)
{
  const cfEllip oval(SPoint(0, 0), 100, 60);
  SMatrix stretch;
  stretch.SetScaling(1.0, 2.0, SPoint(0, 0));
  EXPECT_EQ(As<cfEllip>(oval.Qry_TransformedCopy(stretch)).Qry_Box().Qry_Rect(), kRect(SPoint(0, 0), 100, 120, 0.0));
  // A scaling along the axes keeps the figure an ellipse, but a shear goes through the registered
  // polygon kind, which the fixture supplies as a TestBox. Once that kind is dropped there is
  // nothing to build and the result is null.
  SMatrix shear;
  shear.SetIdentity();
  shear.At(1, 0) = 0.5;
  const std::unique_ptr<closedFigure> sheared = oval.Qry_TransformedCopy(shear);
  EXPECT_EQ(As<TestBox>(sheared).Label(), "polygon");
  EXPECT_EQ(polygonPoints.size(), 39u);
  EXPECT_EQ(polygonPoints.front(), SPoint(50, 0));
  DropPolygonKind();
  EXPECT_EQ(oval.Qry_TransformedCopy(shear), nullptr);
}

TEST_F(cfEllipTest, ConversionsAndTheRectanglesEllipses)
{
  const cfEllip oval(kRect(SPoint(3, 4), 100, 60, 0.2));
  EXPECT_EQ(As<cfRect>(oval.ToRect()).Qry_Rect(), kRect(SPoint(3, 4), 100, 60, 0.2));
  // The square and the circle take the mean of the two sides, (100 + 60) / 2 = 80, and keep centre
  // and rotation.
  EXPECT_EQ(As<cfSq>(oval.ToSquare()).Qry_Rect(), kRect(SPoint(3, 4), 80, 80, 0.2));
  EXPECT_EQ(As<cfEllip>(oval.ToCircle()).Qry_Box().Qry_Rect(), kRect(SPoint(3, 4), 80, 80, 0.2));
  // The elements of a braced list are const and a unique_ptr cannot be copied, so the loop has to
  // bind by reference.
  for (const std::unique_ptr<closedFigure>& copy : {oval.ToEllipse(), oval.ToCircumscribedEllipse()})
    EXPECT_EQ(As<cfEllip>(copy).Qry_Box().Qry_Rect(), oval.Qry_Box().Qry_Rect());

  // With half height a = 1 and length L = 4, the long axis is 1 + sqrt(1 + 16), about 5.12, and
  // the short one sqrt(5.12^2 - 4^2), about 3.2; they become 5 and 3. A rectangle without height
  // has no such ellipse and gives null.
  const kRect small(SPoint(10, -10), 4, 2, 0.0);
  const std::unique_ptr<cfEllip> around = CircumscribedEllipse(small);
  ASSERT_NE(around, nullptr);
  EXPECT_EQ(around->Qry_Box().Qry_Rect(), kRect(SPoint(10, -10), 5, 3, 0.0));
  EXPECT_EQ(As<cfEllip>(cfRect(small).ToCircumscribedEllipse()).Qry_Box().Qry_Rect(), around->Qry_Box().Qry_Rect());
  EXPECT_EQ(CircumscribedEllipse(kRect(SPoint(0, 0), 4, 0, 0.0)), nullptr);

  // A turned rectangle: a = 100 and L = 400 give axes 100 + sqrt(100^2 + 400^2) and sqrt(A^2 - L^2);
  // L is measured between rounded corners, so the axes may move by a unit or two.
  const kRect box(SPoint(10, -10), 400, 200, 0.3);
  const std::unique_ptr<cfEllip> turned = CircumscribedEllipse(box);
  ASSERT_NE(turned, nullptr);
  EXPECT_NEAR(turned->Qry_Width(), 512, 3);
  EXPECT_NEAR(turned->Qry_Height(), 320, 3);
  EXPECT_EQ(turned->Qry_FigureCenter(), SPoint(10, -10));
  EXPECT_DOUBLE_EQ(turned->Qry_Rotation(), 0.3);
  EXPECT_EQ(EllipseInside(box)->Qry_Box().Qry_Rect(), box);

  const cfRect rect(box);
  EXPECT_EQ(As<cfEllip>(rect.ToCircumscribedEllipse()).Qry_Box().Qry_Rect(), turned->Qry_Box().Qry_Rect());
  EXPECT_EQ(As<cfEllip>(rect.ToEllipse()).Qry_Box().Qry_Rect(), box);
  EXPECT_EQ(As<cfEllip>(rect.ToCircle()).Qry_Box().Qry_Rect(), kRect(SPoint(10, -10), 300, 300, 0.3));
}

TEST_F(cfEllipTest, StoredFormDiscardsTheCachedStep)
{
  cfEllip oval(kRect(SPoint(100, 200), 100, 60, 0.25));
  FakeFigureContext dc;
  oval.Exec_Retrace(dc);
  const std::vector<BYTE> bytes = Stored(oval);
  // The layout is one version byte, the 22 bytes a cfRect stores for the same box, then the cached
  // step as a double. The step therefore starts at offset 1 + 22 = 23, and memcpy reads it because
  // that offset is not aligned for a double.
  ASSERT_EQ(bytes.size(), 1u + 22 + 8);
  EXPECT_EQ(bytes[0], 1);
  const std::vector<BYTE> rect = Stored(*std::make_unique<cfRect>(oval.Qry_Box().Qry_Rect()));
  EXPECT_TRUE(std::equal(rect.begin(), rect.end(), bytes.begin() + 1));
  double step = 0.0;
  std::memcpy(&step, bytes.data() + 23, sizeof step);
  EXPECT_DOUBLE_EQ(step, oval.Qry_Cache().Qry_Tolerance());

  cfEllip loaded;
  // The stored step is read past but not kept: the points themselves are not in the archive, so a
  // loaded ellipse must count as untraced.
  Load(loaded, bytes);
  EXPECT_EQ(loaded.Qry_Box().Qry_Rect(), oval.Qry_Box().Qry_Rect());
  EXPECT_EQ(Cached(loaded), CornersOf(loaded));
  EXPECT_TRUE(loaded.Qry_Cache().Qry_IsDirty());
  EXPECT_EQ(loaded.Qry_Cache().Qry_Tolerance(), kTracer::kResetTolerance);
  // An ellipse that was never traced still writes a step, the largest signed 32-bit value, so the
  // record keeps its length of 31 bytes.
  cfEllip fresh(SPoint(0, 0), 1, 1);
  const std::vector<BYTE> freshBytes = Stored(fresh);
  ASSERT_EQ(freshBytes.size(), 31u);
  std::memcpy(&step, freshBytes.data() + 23, sizeof step);
  EXPECT_EQ(step, 2147483647.0);
}
}  // namespace
