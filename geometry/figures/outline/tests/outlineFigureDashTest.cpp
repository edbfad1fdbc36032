/*
 * Checks how an outline figure is cut into dashes by distance along its length, singly with
 * LayDashes and as facing pairs with LayDoubleDashes. The walk goes on while more than a given
 * rest remains, 24 in these tests, and its result tells what would come next. Lengths that cannot
 * carry the walk forward give one solid piece instead.
 */
#include "geometry/figures/figure/kTracer.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/outlineFigure.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {
using Pieces = std::vector<std::unique_ptr<kTracer>>;
using Ends = std::vector<std::pair<SPoint, SPoint>>;

// Each piece by its first and last point.
Ends PieceEnds(const Pieces& pieces)
{
  Ends ends;
  for (const auto& piece : pieces)
    ends.emplace_back(piece->Qry_Points().First(), piece->Qry_Points().Last());
  return ends;
}

// The test line lies on the x axis from 0, so a distance along it is also the x coordinate.
std::pair<SPoint, SPoint> Dash(int from, int to)
{
  return {SPoint(from, 0), SPoint(to, 0)};
}

// In the regular case the dash 0 to 30, a gap to 40, the dash 40 to 70 and a gap to 80 leave 20,
// which is not more than 24, so the walk stops. The result is 1 when a dash would follow and 2
// when a gap would: with a first dash of 5 the last piece ends at 85 with a gap due.
TEST(outlineFigureDashes, DashesAndGapsFollowEachOtherUntilOnlyTheRestRemains)
{
  const olLn line(SPoint(0, 0), SPoint(100, 0));
  struct Case {
    const char* name;
    double to;
    double firstDash;
    double firstGap;
    int state;
    Ends pieces;
  } cases[] = {
      {"regular", 100.0, 0.0, 0.0, 1, {Dash(0, 30), Dash(40, 70)}},
      {"first dash", 100.0, 5.0, 0.0, 2, {Dash(0, 5), Dash(15, 45), Dash(55, 85)}},
      {"first gap", 100.0, 0.0, 20.0, 2, {Dash(20, 50), Dash(60, 90)}},
      {"no more than the rest", 24.0, 0.0, 0.0, 1, {}},
      {"no more than the rest, gap first", 24.0, 0.0, 20.0, 2, {}},
  };
  for (const Case& c : cases) {
    Pieces pieces;
    EXPECT_EQ(line.LayDashes(pieces, 5.0, 0.0, c.to, 30.0, 10.0, c.firstDash, c.firstGap, 24.0), c.state) << c.name;
    EXPECT_EQ(PieceEnds(pieces), c.pieces) << c.name;
  }
}

TEST(outlineFigureDashes, ACycleThatDoesNotAdvanceIsLaidSolid)
{
  // Lengths a stored record or a negative scale can give; the walk used to loop for ever on them.
  const olLn line(SPoint(0, 0), SPoint(100, 0));
  // The first four rows have no usable advance per cycle. The last one does advance, but 100 /
  // 2e-12 would take 5e13 cycles.
  const struct {
    const char* name;
    double dash;
    double gap;
  } cases[] = {
      {"zero lengths", 0.0, 0.0},
      {"negative lengths", -30.0, -10.0},
      {"gap cancelling the dash", 30.0, -30.0},
      {"not a number", std::nan(""), 10.0},
      {"a cycle too short to walk", 1e-12, 1e-12},
  };
  for (const auto& c : cases) {
    Pieces pieces;
    line.LayDashes(pieces, 5.0, 0.0, 100.0, c.dash, c.gap, 0.0, 0.0, 24.0);
    EXPECT_EQ(PieceEnds(pieces), Ends{Dash(0, 100)}) << c.name;
    Pieces left;
    Pieces right;
    const std::unique_ptr<outlineFigure> above = line.Qry_Offset(10.0);
    const std::unique_ptr<outlineFigure> below = line.Qry_Offset(-10.0);
    line.LayDoubleDashes(left, right, *above, *below, 10.0, 5.0, 0.0, 100.0, c.dash, c.gap, 0.0, 0.0, 24.0);
    EXPECT_EQ(left.size(), 1u) << c.name;
    EXPECT_EQ(right.size(), 1u) << c.name;
  }
  // The rest rule still comes first.
  Pieces pieces;
  // Only 20 units are to be covered, within the rest of 24, so not even the solid piece is laid.
  line.LayDashes(pieces, 5.0, 0.0, 20.0, 0.0, 0.0, 0.0, 0.0, 24.0);
  EXPECT_TRUE(pieces.empty());
}

TEST(outlineFigureDashes, PairedDashesFaceEachOtherAcrossACurve)
{
  // A half circle of radius 1000 turning left; its edges 100 to either side have radii 900 and 1100,
  // so equal distances along them would drift apart.
  const olArc base(SPoint(1000, 0), SPoint(-1000, 0), olArc::kCounterClockwise, SPoint(0, 0));
  // The curve turns left around (0, 0), so a positive offset goes towards the centre and gives the
  // radius of 900.
  const std::unique_ptr<outlineFigure> inner = base.Qry_Offset(100.0);
  const std::unique_ptr<outlineFigure> outer = base.Qry_Offset(-100.0);
  Pieces left;
  Pieces right;
  // The base is about 3141.6 long and a cycle takes 400, so the eighth dash runs from 2800 to
  // 3100. The 41.6 left exceed 24, so the gap is still walked and a dash is due next.
  EXPECT_EQ(base.LayDoubleDashes(left, right, *inner, *outer, 100.0, 5.0, 0.0, base.Qry_Length(), 300.0, 100.0, 0.0,
                                 0.0, 24.0),
            1);
  ASSERT_EQ(left.size(), 8u);
  ASSERT_EQ(right.size(), left.size());
  const auto angle = [](const SPoint& p) { return std::atan2(static_cast<double>(p.y), static_cast<double>(p.x)); };
  for (std::size_t i = 0; i < left.size(); ++i) {
    // Angles about the centre compare the edges whatever their radii. Measured along each edge
    // separately, the third dash would begin at 800 / 900 = 0.889 on one and 800 / 1100 = 0.727 on
    // the other, far outside the tolerance.
    EXPECT_NEAR(angle(left[i]->Qry_Points().First()), angle(right[i]->Qry_Points().First()), 0.003) << i;
    EXPECT_NEAR(angle(left[i]->Qry_Points().Last()), angle(right[i]->Qry_Points().Last()), 0.003) << i;
  }
  // The third dash spans 800 to 1100 along the base: 0.8 to 1.1 radians.
  EXPECT_NEAR(angle(right[2]->Qry_Points().First()), 0.8, 0.003);
  EXPECT_NEAR(angle(left[2]->Qry_Points().Last()), 1.1, 0.003);
}
}  // namespace
