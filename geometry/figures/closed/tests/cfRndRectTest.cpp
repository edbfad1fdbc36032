/*
 * Checks how a rounded rectangle measures, draws, bounds, scales, stores and converts itself. The
 * fixture swaps in a polygon maker that counts the parts of the path it is given and returns a
 * labelled box, so a test can see both that a conversion went through the path and what the path
 * held. Drawing is observed through a fake context that records its calls as text. The makers are
 * shared state outside the figures, so replacing one changes what later conversions return.
 */
#include "geometry/figures/closed/cfRndRect.h"

#include "core/base/MathUtil.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/tests/ClosedKindsFixture.h"
#include "geometry/figures/tests/FigureChecks.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {
class cfRndRectTest : public ClosedKindsTest {
protected:
  // Static because the maker set below captures nothing yet has to report to the test. Statics
  // outlive a single test, hence the reset in SetUp.
  static inline int pathParts = 0;
  static inline int curvedParts = 0;

  void SetUp() override
  {
    // The base set-up comes first; the makers are then read back and only polygonFromPath is
    // replaced, which keeps the others.
    ClosedKindsTest::SetUp();
    pathParts = curvedParts = 0;
    PolygonMakers makers = GetPolygonMakers();
    makers.polygonFromPath = [](const olPolyArc& path) -> std::unique_ptr<closedFigure> {
      pathParts = static_cast<int>(path.Qry_Parts().size());
      // pathParts is overwritten by each conversion but curvedParts adds up, so a test must read
      // it before converting a second time.
      for (const auto& part : path.Qry_Parts())
        curvedParts += part->Qry_IsStraight() ? 0 : 1;
      return std::make_unique<TestBox>(kRect(path.Qry_BoundingRect()), "path polygon");
    };
    SetPolygonMakers(makers);
  }
};

TEST_F(cfRndRectTest, RadiusIsLimitedInTheOutlineButMeasuredAsSet)
{
  // The radius of 50 exceeds half the shorter side, 60 / 2 = 30. The measurement text still
  // reports 50, and the extra of 2 goes to the sides but not to the radius.
  const cfRndRect rect(SPoint(0, 0), 100, 60, 50, 0.0);
  EXPECT_EQ(rect.Qry_Measurements(0, 2), "_height_=62;_width_=102;_rotation_=0.000000;_rcorner_=50");
  FakeFigureContext dc;
  rect.Draw(dc);
  // The last number is twice the limited radius, 2 * 30 = 60, not 2 * 50.
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"RoundRect " + SRect(-50, 30, 50, -30).Format() + " 60"}));
  const olPolyArc outline = rect.Qry_Outline();
  ASSERT_EQ(outline.Qry_Parts().size(), 8u);
  // Arcs sit at the even places, each ending where the next side starts. The short sides shrink to
  // 60 - 2 * 30 = 0 but still count, so there are eight parts.
  for (std::size_t i = 0; i < 8; i += 2) {
    EXPECT_EQ(outline.Qry_Parts()[i]->Qry_Radius(), 30) << i;
    EXPECT_EQ(outline.Qry_Parts()[i]->Qry_End(), outline.Qry_Parts()[i + 1]->Qry_Start()) << i;
  }
  SPointArray points;
  rect.Exec_Trace(points, 5.0);
  for (const SPoint& p : points)
    EXPECT_TRUE(std::abs(p.x) <= 50 && std::abs(p.y) <= 30) << p.x << "," << p.y;
  // The trace is closed: it starts and ends at the same point, here where the left side has shrunk
  // to nothing.
  EXPECT_EQ(points.First(), SPoint(-50, 0));
  EXPECT_EQ(points.Last(), SPoint(-50, 0));
}

TEST_F(cfRndRectTest, DrawingPicksTheContextOperation)
{
  // RoundRect and Rectangle are expected only for an unrotated figure with pattern 0; a rotation,
  // or a pattern on round corners, leads to a traced polygon.
  const struct {
    double rotation;
    std::int32_t radius;
    std::uint16_t pattern;
    std::string first;
  } cases[] = {
      {0.0, 10, 0, "RoundRect"}, {0.3, 10, 0, "Polygon"}, {0.0, 10, 2, "Polygon"},
      {0.0, 0, 0, "Rectangle"},  {0.3, 0, 0, "Polygon"},
  };
  for (const auto& c : cases) {
    FakeFigureContext dc;
    dc.linePattern = c.pattern;
    cfRndRect(SPoint(0, 0), 100, 60, c.radius, c.rotation).Draw(dc);
    ASSERT_EQ(dc.calls.size(), 1u);
    EXPECT_EQ(dc.calls[0].substr(0, c.first.size()), c.first) << c.rotation << " " << c.radius;
  }
  // A traced outline has many points; square corners only four.
  FakeFigureContext traced;
  cfRndRect(SPoint(0, 0), 100, 60, 10, 0.3).Draw(traced);
  EXPECT_GT(std::count(traced.calls[0].begin(), traced.calls[0].end(), ' '), 12);
}

TEST_F(cfRndRectTest, BoundsFollowEveryChange)
{
  cfRndRect rect(SPoint(0, 0), 100, 60, 10, 0.0);
  EXPECT_EQ(rect.Qry_BoundingRect(), SRect(-50, 30, 50, -30));
  EXPECT_EQ(rect.Qry_DrawBounds(nullptr, 0), SRect(-50, 30, 50, -30));
  // Bounds are read again after every change, so a stale result would show. Centre 10 with width
  // 100 gives -40 to 60, and with width 40 gives -10 to 30.
  rect.SetCentre(SPoint(10, 0));
  EXPECT_EQ(rect.Qry_BoundingRect(), SRect(-40, 30, 60, -30));
  rect.SetWidth(40);
  EXPECT_EQ(rect.Qry_BoundingRect(), SRect(-10, 30, 30, -30));
  // Turned by a quarter, the round corners keep the bounds at the rotated sides.
  rect.SetRotation(kPi / 2);
  const SRect turned = rect.Qry_BoundingRect();
  EXPECT_NEAR(turned.Width(), 60, 1);
  EXPECT_NEAR(turned.Height(), 40, 1);
  // Turned by 45 degrees, rounding pulls the bounds inside those of the square corners.
  rect.SetRotation(kPi / 4);
  const SRect diagonal = rect.Qry_BoundingRect();
  // Square corners span about (40 + 60) / 1.414 = 71; with radius 10 the span is about (20 + 40) /
  // 1.414 + 20 = 62.
  const SRect square = cfRect(SPoint(10, 0), 40, 60, kPi / 4).Qry_BoundingRect();
  EXPECT_LT(diagonal.Width(), square.Width());
  rect.SetCornerRadius(0);
  EXPECT_NEAR(rect.Qry_BoundingRect().Width(), square.Width(), 1);
  EXPECT_NEAR(rect.Qry_BoundingRect().Height(), square.Height(), 1);
  // A centre near the end of the coordinate range: the sides beyond it stop at the end.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The right side would be kMax - 10 + 50 and the bottom kMin + 10 - 30; both lie outside the
  // range and are held at its ends instead of wrapping round.
  EXPECT_EQ(cfRndRect(SPoint(kMax - 10, kMin + 10), 100, 60, 10, 0.0).Qry_BoundingRect(),
            SRect(kMax - 60, kMin + 40, kMax, kMin));
}

TEST_F(cfRndRectTest, ScalingAndStretchingScaleTheRadius)
{
  // The scaled radius is cut, not rounded: 3 * 2.5 = 7.5 gives 7 and 5 * 2.5 = 12.5 gives 12.
  const struct {
    std::int32_t radius;
    std::int32_t expected;
  } scales[] = {{3, 7}, {5, 12}, {10, 25}};
  for (const auto& c : scales) {
    cfRndRect rect(SPoint(0, 0), 100, 60, c.radius, 0.0);
    rect.Exec_Scale(2.5);
    EXPECT_EQ(rect.Qry_CornerRadius(), c.expected) << c.radius;
  }
  SMatrix stretch;
  stretch.SetScaling(2.0, 1.0, SPoint(0, 0));
  // Only x is doubled. The radius takes the factor of the longer side: 100 wide doubles it to 20,
  // while 100 tall leaves it at 10.
  cfRndRect wide(SPoint(0, 0), 100, 60, 10, 0.0);
  wide.Exec_Transform(stretch);
  EXPECT_EQ(wide.Qry_Width(), 200);
  EXPECT_EQ(wide.Qry_CornerRadius(), 20);
  cfRndRect tall(SPoint(0, 0), 60, 100, 10, 0.0);
  tall.Exec_Transform(stretch);
  EXPECT_EQ(tall.Qry_Width(), 120);
  EXPECT_EQ(tall.Qry_CornerRadius(), 10);
}

TEST_F(cfRndRectTest, CopiesConversionsAndStoredForm)
{
  const cfRndRect rect(SPoint(5, 6), 100, 60, 12, 0.25);
  const std::unique_ptr<kFigure> clone = rect.Clone();
  const auto& copy = dynamic_cast<const cfRndRect&>(*clone);
  EXPECT_EQ(copy.Qry_CornerRadius(), 12);
  EXPECT_EQ(copy.Qry_Rect(), rect.Qry_Rect());

  cfRndRect stored(rect);
  cfRect plain(rect.Qry_Rect());
  const std::vector<BYTE> bytes = Stored(stored);
  // One leading byte, then the plain rectangle's own form, then the radius in four bytes with the
  // lowest first. The size is asserted before the bytes are indexed.
  ASSERT_EQ(bytes.size(), 1u + Stored(plain).size() + 4u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[bytes.size() - 4], 12);
  cfRndRect loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.Qry_CornerRadius(), 12);
  EXPECT_EQ(loaded.Qry_Rect(), rect.Qry_Rect());

  // The polygon keeps its four curved corners.
  const std::unique_ptr<closedFigure> polygon = cfRndRect(SPoint(0, 0), 100, 60, 12, 0.0).ToPolygon();
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(As<TestBox>(polygon).Label(), "path polygon");
  EXPECT_EQ(pathParts, 8);
  EXPECT_EQ(curvedParts, 4);

  SMatrix shear;
  shear.SetIdentity();
  // A sheared rectangle is no longer a rectangle, so the copy becomes a polygon made from the
  // path. Even doubling keeps the kind and takes the radius from 12 to 24.
  shear.At(1, 0) = 0.5;
  EXPECT_EQ(As<TestBox>(rect.Qry_TransformedCopy(shear)).Label(), "path polygon");
  SMatrix doubling;
  doubling.SetScaling(2.0, 2.0, SPoint(0, 0));
  const std::unique_ptr<closedFigure> bigger = rect.Qry_TransformedCopy(doubling);
  EXPECT_EQ(As<cfRndRect>(bigger).Qry_CornerRadius(), 24);
  EXPECT_EQ(As<cfRndRect>(bigger).Qry_Width(), 200);

  PolygonMakers makers = GetPolygonMakers();
  // With no path maker both conversions give null; the shear does not fall back to an unsheared
  // rectangle.
  makers.polygonFromPath = nullptr;
  SetPolygonMakers(makers);
  EXPECT_EQ(rect.ToPolygon(), nullptr);
  EXPECT_EQ(rect.Qry_TransformedCopy(shear), nullptr);
}

}  // namespace
