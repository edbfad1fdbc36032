/*
 * Checks a four-cornered shape built from a rectangle or from single points: containment, edge
 * crossing, turning and drawing, and also the fitting of a size into a box. Rectangles are written
 * left, top, right, bottom with y growing upward, so the top is the larger number. Drawing goes to
 * a recording context, whose text log fixes the order of the calls.
 */
#include "geometry/SQuad.h"

#include "core/base/MathUtil.h"
#include "geometry/tests/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace {
TEST(SQuad, FromRectInCornerOrder)
{
  const SQuad q(SRect(0, 10, 20, 0));
  EXPECT_EQ(q, SQuad(SPoint(0, 10), SPoint(0, 0), SPoint(20, 0), SPoint(20, 10)));
  EXPECT_EQ(q.Qry_BoundingRect(), SRect(0, 10, 20, 0));
  EXPECT_EQ(q.Qry_Center(), SPoint(10, 5));
  SQuad assigned;
  EXPECT_TRUE(assigned.IsDegenerate());
  assigned = SRect(1, 2, 3, 0);
  EXPECT_FALSE(assigned.IsDegenerate());
  EXPECT_EQ(assigned.corners[2], SPoint(3, 0));
}

TEST(SQuad, ContainsMovesAndTurns)
{
  SQuad q(SRect(0, 10, 10, 0));
  EXPECT_TRUE(q.Contains(SPoint(5, 5)));
  EXPECT_FALSE(q.Contains(SPoint(15, 5)));
  q.Offset(10, 0);
  EXPECT_TRUE(q.Contains(SPoint(15, 5)));
  // A half turn about the origin negates both coordinates: x 10..20 becomes -20..-10 and y 0..10
  // becomes -10..0, so the top is now 0.
  q.Rotate(kPi, SPoint(0, 0));
  EXPECT_EQ(q.Qry_BoundingRect(), SRect(-20, 0, -10, -10));
  // The diamond's edge is where |x| + |y| = 10. The point (6, 6) sums to 12 and is outside,
  // although the bounding rectangle holds it.
  const SQuad diamond(SPoint(0, 10), SPoint(-10, 0), SPoint(0, -10), SPoint(10, 0));
  EXPECT_TRUE(diamond.Contains(SPoint(4, 4)));
  EXPECT_FALSE(diamond.Contains(SPoint(6, 6)));
}

TEST(SQuad, Crossings)
{
  const SQuad a(SRect(0, 10, 10, 0));
  const struct {
    SQuad other;
    bool crosses;
  } cases[] = {
      {SQuad(SRect(5, 15, 15, 5)), true},     // overlapping corners
      {SQuad(SRect(2, 8, 8, 2)), false},      // inside, no edge crossing
      {SQuad(SRect(-5, 20, 20, -5)), false},  // around it
      {SQuad(SRect(20, 10, 30, 0)), false},   // apart
      {SQuad(SRect(-5, 6, 15, 4)), true},     // a band through it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(a.CrossesQuad(c.other), c.crosses) << c.other.Qry_BoundingRect().Format();
    // Crossing must not depend on which quad is asked.
    EXPECT_EQ(c.other.CrossesQuad(a), c.crosses);
  }
  EXPECT_TRUE(a.CrossesSegment(SPoint(-5, 5), SPoint(5, 5)));
  // Both ends lie inside, so no edge is met; being inside is not crossing.
  EXPECT_FALSE(a.CrossesSegment(SPoint(2, 5), SPoint(8, 5)));
  EXPECT_FALSE(a.CrossesSegment(SPoint(-5, 20), SPoint(15, 20)));
}

TEST(SQuad, DrawsThroughTheContext)
{
  RecordingDrawContext dc;
  const SQuad q(SRect(0, 10, 20, 0));
  q.DrawOutline(dc);
  q.DrawFilled(dc);
  // The outline returns to its first corner with a fifth call, while the polygon lists each corner
  // once.
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"MoveTo 0,10", "LineTo 0,0", "LineTo 20,0", "LineTo 20,10",
                                                "LineTo 0,10", "Polygon 0,10 0,0 20,0 20,10"}));
}

TEST(FitSizeInto, KeepsAspect)
{
  // The tighter side decides: 300x200 into 100x100 gives a height of 200 * 100 / 300 = 66.7,
  // rounded to 67, and 30x20 into 300x100 grows to 150x100. A size with a zero or negative side
  // yields the whole box.
  const struct {
    SIZE size;
    int w, h;
    SIZE expected;
  } cases[] = {
      {{200, 100}, 50, 50, {50, 25}},    {{100, 200}, 50, 50, {25, 50}},   {{0, 100}, 50, 50, {50, 50}},
      {{100, -1}, 50, 50, {50, 50}},     {{1000, 1}, 50, 50, {50, 50}},  // the height would round to 0: the box itself
      {{300, 200}, 100, 100, {100, 67}}, {{30, 20}, 300, 100, {150, 100}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitSizeInto(c.size, c.w, c.h), c.expected) << c.size.cx << "x" << c.size.cy;
}
}  // namespace
