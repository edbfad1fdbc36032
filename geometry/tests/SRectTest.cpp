/*
 * Checks the upright integer rectangle: its centres, set operations, growth, aspect fitting and
 * text form. Edges are left, top, right, bottom with the top above the bottom. Much of it fixes
 * edge cases that callers may lean on: how halves round, whether touching counts, and what happens
 * when an edge would leave the 32-bit range. Tables of cases drive the larger tests, and each
 * failure names its row.
 */
#include "geometry/SRect.h"

#include "geometry/SQuad.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
TEST(SRect, ConstructionAndCentres)
{
  const SRect fromPoints = SRect::FromPoints(SPoint(10, 0), SPoint(0, 10));
  EXPECT_EQ(fromPoints, SRect(0, 10, 10, 0));
  EXPECT_EQ(fromPoints.Qry_Center(), SPoint(5, 5));
  // The true centre is 2.5 on both axes and comes out as 2; in the next line -2.5 comes out as -3.
  // Halves go down on both sides of zero, unlike integer division, which would give -2.
  EXPECT_EQ(SRect(0, 5, 5, 0).Qry_Center(), SPoint(2, 2));
  EXPECT_EQ(SRect(-5, 0, 0, -5).Qry_Center(), SPoint(-3, -3));  // halving toward left and bottom
  // The sizes are half extents: 3 to each side of x = 10 gives 7..13.
  EXPECT_EQ(SRect::FromCentre(SPoint(10, 20), 3, 4), SRect(7, 24, 13, 16));
  const SRect r(0, 10, 20, 0);
  EXPECT_EQ(r.Qry_LeftMid(), SPoint(0, 5));
  EXPECT_EQ(r.Qry_RightMid(), SPoint(20, 5));
  EXPECT_EQ(r.Qry_TopMid(), SPoint(10, 10));
  EXPECT_EQ(r.Qry_BottomMid(), SPoint(10, 0));
  EXPECT_EQ(RectFromPoints(SPoint(3, -1), SPoint(-2, 4)), SRect(-2, 4, 3, -1));
}

TEST(SRect, IntersectOverlapsAndContains)
{
  const SRect a(0, 10, 10, 0);
  const SRect touching(10, 10, 20, 0);
  SRect out;
  // A shared edge is no intersection here, yet the output is still written, with zero width.
  // Overlaps below does count the same touching pair.
  EXPECT_FALSE(out.Intersect(a, touching));
  EXPECT_EQ(out, SRect(10, 10, 10, 0));
  EXPECT_TRUE(a.Overlaps(touching));
  EXPECT_TRUE(out.Intersect(a, SRect(5, 20, 15, 5)));
  EXPECT_EQ(out, SRect(5, 10, 10, 5));
  EXPECT_FALSE(a.Overlaps(SRect(11, 10, 20, 0)));
  EXPECT_TRUE(a.Contains(SPoint(10, 0)));
  EXPECT_FALSE(a.Contains(SPoint(10, 11)));
  EXPECT_TRUE(a.Contains(SRect(0, 10, 10, 0)));
  // One unit outside on a single edge is enough to fail, while a rectangle contains an equal one.
  EXPECT_FALSE(a.Contains(SRect(-1, 10, 10, 0)));
}

TEST(SRect, EmptinessNeedsBothSidesGone)
{
  // A rectangle with one side at zero is still a line and not empty. The last row has width 0 - 5
  // and height 0 - 5, both negative: empty, but not null, since its edges are not all zero.
  const struct {
    SRect r;
    bool empty;
    bool null;
  } cases[] = {{{0, 0, 10, 0}, false, false},
               {{0, 0, 0, 0}, true, true},
               {{0, 10, 0, 0}, false, false},
               {{5, 0, 0, 5}, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.IsEmpty(), c.empty) << c.r.Format();
    EXPECT_EQ(c.r.IsNull(), c.null) << c.r.Format();
  }
}

TEST(SRect, GrowingAndMoving)
{
  SRect r(0, 10, 10, 0);
  r.Inflate(2, 3);
  EXPECT_EQ(r, SRect(-2, 13, 12, -3));
  r.Offset(SPoint(2, 3));
  EXPECT_EQ(r, SRect(0, 16, 14, 0));
  r.IncludePoint(SPoint(-5, 20));
  EXPECT_EQ(r, SRect(-5, 20, 14, 0));
  r.Union(SRect(0, 0, 30, -4));
  EXPECT_EQ(r, SRect(-5, 20, 30, -4));
  // The quad's corners span x 0..40 and y -9..0, so only the right and bottom edges move. The
  // order of the corners plays no part.
  r.UnionQuad(SQuad(SPoint(0, 0), SPoint(40, 0), SPoint(0, -9), SPoint(0, 0)));
  EXPECT_EQ(r, SRect(-5, 20, 40, -9));
  SRect c(0, 10, 10, 0);
  // The size is kept: half of 10 on each side of 100 gives 95..105.
  c.CenterOn(SPoint(100, 100));
  EXPECT_EQ(c, SRect(95, 105, 105, 95));
  EXPECT_EQ(UnionWorldRect(SRect(0, 1, 1, 0), SRect(5, 9, 6, 8)), SRect(0, 9, 6, 0));
  EXPECT_EQ(UnionRectPoint(SRect(0, 1, 1, 0), SPoint(-3, 4)), SRect(-3, 4, 1, 0));
}

// Each edge is clamped by itself, so a rectangle pushed past an end loses size instead of wrapping
// round. In the first row the left edge moves by 5 while the right is already at the maximum, and
// the width falls from 10 to 5.
TEST(SRect, EdgeArithmeticSaturatesAtTheEndsOfTheWorld)
{
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const struct {
    const char* name;
    SRect start;
    // A plain function pointer accepts only lambdas without captures. The limits are constexpr, so
    // the lambdas can use them without capturing.
    void (*apply)(SRect&);
    SRect expected;
  } kCases[] = {
      {"offset past both ends", SRect(kMax - 10, kMax - 1, kMax, kMax - 20), [](SRect& r) { r.Offset(5, 10); },
       SRect(kMax - 5, kMax, kMax, kMax - 10)},
      {"offset below the bottom", SRect(kMin, kMin + 10, kMin + 10, kMin), [](SRect& r) { r.Offset(kMin, -5); },
       SRect(kMin, kMin + 5, kMin, kMin)},
      {"inflate past both ends", SRect(kMin + 1, kMax - 1, kMax - 1, kMin + 1), [](SRect& r) { r.Inflate(kMax, 2); },
       SRect(kMin, kMax, kMax, kMin)},
      {"shrink by the most negative amount", SRect(0, 0, 0, 0), [](SRect& r) { r.Inflate(kMin, kMin); },
       SRect(kMax, kMin, kMin, kMax)},
      {"centre on a far point", SRect(kMin, 10, kMin + 10, 0), [](SRect& r) { r.CenterOn(SPoint(kMax, kMin)); },
       SRect(kMax - 5, kMin + 5, kMax, kMin)},
  };
  for (const auto& c : kCases) {
    // The table is const, so the operation works on a copy.
    SRect r = c.start;
    c.apply(r);
    EXPECT_EQ(r, c.expected) << c.name;
  }

  // The true width of the whole world is 2^32 - 1, which no int32 holds, so it is clamped to the
  // maximum. Reversed edges give negative sizes, clamped to the minimum.
  const struct {
    const char* name;
    SRect r;
    std::int32_t width;
    std::int32_t height;
  } kSizes[] = {
      {"ordinary", SRect(-5, 10, 5, -10), 10, 20},
      {"the whole world", SRect(kMin, kMax, kMax, kMin), kMax, kMax},
      {"the whole world reversed", SRect(kMax, kMin, kMin, kMax), kMin, kMin},
  };
  for (const auto& c : kSizes) {
    EXPECT_EQ(c.r.Width(), c.width) << c.name;
    EXPECT_EQ(c.r.Height(), c.height) << c.name;
  }
  EXPECT_EQ(SRect::FromCentre(SPoint(kMax, kMin), 10, 10), SRect(kMax - 10, kMin + 10, kMax, kMin));
}

TEST(SRect, FitAspectKeepsTheSmallerRectangleCentred)
{
  // The result stays inside the given rectangle. For 200x100 and a square aspect the width becomes
  // 100 and the spare 100 is split 50 and 50. In the last row the width is 3 * 1 / 1000, cut to 0,
  // and the left edge lands at 1000 / 2 = 500.
  const struct {
    SRect r;
    SRect aspect;
    SRect expected;
  } cases[] = {
      {{0, 100, 200, 0}, {0, 10, 10, 0}, {50, 100, 150, 0}},  // too wide: width 100, centred
      {{0, 200, 100, 0}, {0, 10, 10, 0}, {0, 150, 100, 50}},  // too tall
      {{0, 100, 201, 0}, {0, 10, 10, 0}, {50, 100, 150, 0}},  // spare 101 halved to 50
      {{0, 10, 10, 0}, {0, 10, 10, 0}, {0, 10, 10, 0}},       // same aspect
      {{0, 10, 10, 0}, {0, 0, 0, 0}, {0, 10, 10, 0}},         // empty aspect: unchanged
      {{0, 3, 1000, 0}, {0, 1000, 1, 0}, {500, 3, 500, 0}},   // no width left, but a height: not empty
  };
  for (const auto& c : cases) {
    SRect r = c.r;
    r.FitAspect(c.aspect);
    EXPECT_EQ(r, c.expected) << c.r.Format() << " to " << c.aspect.Format();
  }
}

TEST(SRect, FormatAndParse)
{
  EXPECT_EQ(SRect(-1, 20, 300, -4000).Format(), "-1,20,300,-4000");
  // A missing or unreadable field becomes 0 without stopping the fields after it, digits before
  // other text still count, and a number too large is clamped to the int32 maximum.
  const struct {
    const char* text;
    SRect expected;
  } cases[] = {{"1,2,3,4", {1, 2, 3, 4}},
               {"1,2", {1, 2, 0, 0}},
               {"", {0, 0, 0, 0}},
               {" 7,x,-9,5abc", {7, 0, -9, 5}},
               {"99999999999,1,2,3", {2147483647, 1, 2, 3}}};
  for (const auto& c : cases) {
    // Starting from nines shows that Parse overwrites all four edges, even for empty text.
    SRect r(9, 9, 9, 9);
    r.Parse(c.text);
    EXPECT_EQ(r, c.expected) << c.text;
  }
}
}  // namespace
