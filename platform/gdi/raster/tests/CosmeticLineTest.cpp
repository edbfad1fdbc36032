/*
 * Checks that a cosmetic line walked only over an area yields the same pixels as the full walk,
 * and that the steps left out are reported as counts. The second test takes such a count and
 * checks that a dash rhythm skipped by it stays in phase with one advanced step by step.
 */
#include "gdi/raster/CosmeticLine.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(CosmeticLineWithin, WalksOnlyTheStepsOverTheAreaAndCountsTheRest)
{
  struct Case {
    const char* name;
    POINT from;
    POINT to;
    std::vector<POINT> visited;
    std::int64_t before;
    std::int64_t after;
  } cases[] = {
      {"across", {-2000000000, 1}, {2000000000, 1}, {{-1, 1}, {0, 1}, {1, 1}, {2, 1}}, 1999999999, 1999999997},
      {"backwards", {2000000000, 1}, {-2000000000, 1}, {{2, 1}, {1, 1}, {0, 1}, {-1, 1}}, 1999999998, 1999999998},
      {"steep", {0, -7}, {1, 7}, {{0, -1}, {0, 0}, {1, 1}, {1, 2}}, 6, 4},
      {"inside", {0, 0}, {2, 0}, {{0, 0}, {1, 0}}, 0, 0},
      {"beside", {10, 0}, {20, 0}, {}, 0, 10},
      {"of no length", {1, 1}, {1, 1}, {}, 0, 0},
  };
  const RECT area{-1, -1, 3, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<POINT> visited;
    std::vector<std::int64_t> skipped;
    WalkCosmeticLineWithin(
        c.from, c.to, area,
        [&](int x, int y) {
          visited.push_back({x, y});
        },
        [&](std::int64_t n) { skipped.push_back(n); });
    EXPECT_EQ(visited, c.visited);
    // Both counts are reported even when zero, before first, so the lists always hold two entries.
    EXPECT_EQ(skipped, (std::vector<std::int64_t>{c.before, c.after}));
    // The visited pixels are those of the whole walk within the area's span of the major axis.
    const std::int64_t dx = std::int64_t{c.to.x} - c.from.x;
    const std::int64_t dy = std::int64_t{c.to.y} - c.from.y;
    const bool flat = std::llabs(dx) >= std::llabs(dy);
    // The full walk is the reference for short lines only; the long cases would take four billion
    // steps.
    if (std::llabs(dx) < 100) {
      std::vector<POINT> whole;
      WalkCosmeticLine(c.from, c.to, [&](int x, int y) {
        const int major = flat ? x : y;
        if (major >= (flat ? area.left : area.top) && major < (flat ? area.right : area.bottom))
          whole.push_back({x, y});
      });
      EXPECT_EQ(visited, whole);
    }
  }
}

TEST(CosmeticLineWithin, ARhythmSkipsAsIfItHadWalked)
{
  const int lengths[] = {2, 1};
  LineRhythm walked(lengths);
  LineRhythm skipped(lengths);
  for (int i = 0; i < 7; ++i)
    walked.Next();
  // The rhythm repeats every 2 + 1 = 3 steps, so the added three billion must not change the phase
  // that seven steps reach.
  skipped.Skip(7 + 3 * 1000000000LL);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(skipped.Next(), walked.Next()) << i;
}

}  // namespace
