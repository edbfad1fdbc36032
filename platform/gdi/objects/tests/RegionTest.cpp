/*
 * Checks CRgn by pixel counts, bounding boxes and point tests on shapes small enough to work out
 * by hand. Area turns a region's rectangles into a pixel count, which the combining and polygon
 * tests compare with the expected geometry; the returned complexity codes and refusals are checked
 * alongside.
 */
#include "gdi/objects/CRgn.h"

#include <gtest/gtest.h>

namespace {

// Equals the number of covered pixels only while the region's rectangles do not overlap, since a
// shared pixel would be added twice.
int Area(const CRgn& region)
{
  int area = 0;
  for (const RECT& r : region.Rects())
    area += (r.right - r.left) * (r.bottom - r.top);
  return area;
}

TEST(Region, CombinesRectangles)
{
  CRgn a;
  CRgn b;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(5, 5, 15, 15);
  // The two 10 x 10 squares share a 5 x 5 corner: the union is 100 + 100 - 25 = 175, exclusive-or
  // drops the corner from both for 150, and the difference leaves 75. Copy takes the first operand
  // alone.
  const struct {
    int mode;
    int area;
    int complexity;
  } cases[] = {
      {RGN_AND, 25, SIMPLEREGION},   {RGN_OR, 175, COMPLEXREGION},  {RGN_XOR, 150, COMPLEXREGION},
      {RGN_DIFF, 75, COMPLEXREGION}, {RGN_COPY, 100, SIMPLEREGION},
  };
  for (const auto& c : cases) {
    CRgn result;
    EXPECT_EQ(result.CombineRgn(a, b, c.mode), c.complexity) << c.mode;
    EXPECT_EQ(Area(result), c.area) << c.mode;
  }
  CRgn result;
  EXPECT_EQ(result.CombineRgn(a, b, 42), RGN_ERROR);
  // An operand that was never created is an error, not an empty region.
  EXPECT_EQ(result.CombineRgn(a, CRgn(), RGN_AND), RGN_ERROR);
}

TEST(Region, CombiningIntoAnOperandWorks)
{
  CRgn a;
  CRgn b;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(5, 0, 20, 10);
  // Both rectangles span the same rows, so the union must merge into one rectangle to count as
  // simple.
  EXPECT_EQ(a.CombineRgn(a, b, RGN_OR), SIMPLEREGION);
  RECT box;
  a.GetRgnBox(box);
  EXPECT_EQ(box, (RECT{0, 0, 20, 10}));
}

TEST(Region, PolygonCoversPixelsWhoseCentresAreInside)
{
  // A right triangle with legs of 10: row y holds the pixels with x + 0.5 < 10 - (y + 0.5), a centre
  // exactly on the right edge being outside.
  const POINT triangle[] = {{0, 0}, {10, 0}, {0, 10}};
  CRgn region;
  ASSERT_TRUE(region.CreatePolygonRgn(triangle, ALTERNATE));
  EXPECT_EQ(Area(region), 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1);
  const struct {
    int x, y;
    bool inside;
  } cases[] = {{0, 0, true}, {8, 0, true}, {9, 0, false}, {0, 8, true}, {0, 9, false}, {4, 4, true}, {5, 4, false}};
  // In row 4 the slanted edge is at x = 5.5, exactly the centre of pixel 5, so 4 is in and 5 is
  // out.
  for (const auto& c : cases)
    EXPECT_EQ(region.PtInRegion(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(Region, FillModeDecidesOverlaps)
{
  // Two overlapping squares traced in one polygon in the same direction.
  const POINT points[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {10, 10}, {30, 10}, {30, 30}, {10, 30}};
  const int counts[] = {4, 4};
  CRgn alternate;
  CRgn winding;
  ASSERT_TRUE(alternate.CreatePolyPolygonRgn(points, counts, ALTERNATE));
  ASSERT_TRUE(winding.CreatePolyPolygonRgn(points, counts, WINDING));
  // The point lies in both squares: two outlines cancel under ALTERNATE but add up under WINDING.
  // The 10 x 10 overlap is therefore lost from both squares in the alternate area and counted once
  // in the winding one.
  EXPECT_FALSE(alternate.PtInRegion(15, 15));
  EXPECT_TRUE(winding.PtInRegion(15, 15));
  EXPECT_EQ(Area(winding), 400 + 400 - 100);
  EXPECT_EQ(Area(alternate), 400 + 400 - 200);
}

TEST(Region, RefusesPolygonsWithTooFewOrMissingPoints)
{
  const POINT points[] = {{0, 0}, {10, 0}, {10, 10}};
  CRgn region;
  EXPECT_FALSE(region.CreatePolygonRgn(std::span(points, 2), ALTERNATE));
  // The counts ask for six points where three are given.
  const int tooMany[] = {3, 3};
  EXPECT_FALSE(region.CreatePolyPolygonRgn(points, tooMany, ALTERNATE));
  EXPECT_FALSE(region.IsValid());
}

TEST(Region, EllipseIsSymmetricAndInsideItsBox)
{
  CRgn region;
  ASSERT_TRUE(region.CreateEllipticRgn(0, 0, 40, 20));
  RECT box;
  EXPECT_EQ(region.GetRgnBox(box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 40, 20}));
  // Compares each pixel with its partner after a half turn about the centre of the box.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      EXPECT_EQ(region.PtInRegion(x, y), region.PtInRegion(39 - x, 19 - y)) << x << "," << y;
  EXPECT_FALSE(region.PtInRegion(0, 0));
  EXPECT_TRUE(region.PtInRegion(20, 10));
}

TEST(Region, OffsetAndEquality)
{
  CRgn a;
  CRgn b;
  a.CreateRectRgn(0, 0, 5, 5);
  b.CreateRectRgn(10, 20, 15, 25);
  EXPECT_FALSE(a.EqualRgn(b));
  a.OffsetRgn(10, 20);
  EXPECT_TRUE(a.EqualRgn(b));
  CRgn copy = a;
  copy.OffsetRgn(1, 1);
  EXPECT_TRUE(a.EqualRgn(b)) << "copies are independent";
  // The region now ends at 15 and 25, both exclusive: the first rectangle shares pixel (14, 24),
  // the second only touches the corner.
  EXPECT_TRUE(a.RectInRegion({14, 24, 30, 30}));
  EXPECT_FALSE(a.RectInRegion({15, 25, 30, 30}));
}

}  // namespace
