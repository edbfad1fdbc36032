#include "core/base/MapMath.h"

#include "core/base/MathUtil.h"

#include <gtest/gtest.h>

namespace {
TEST(MapMath, TileNumbersAndTheirInverses)
{
  const struct {
    double lat, lon;
    int x, y;
  } places[] = {
      {51.5072, -0.1276, 511, 340},  // London
      {0.0, 0.0, 512, 512},
      {-33.8688, 151.2093, 942, 614},  // Sydney
      {40.7128, -74.0060, 301, 385},   // New York
  };
  for (const auto& p : places) {
    EXPECT_EQ(LonToTileX(p.lon), p.x) << p.lon;
    EXPECT_EQ(LatToTileY(p.lat), p.y) << p.lat;
    // The place lies inside its tile: west/north edge of this tile, east/south edge of the next.
    EXPECT_LE(TileXToLon(p.x, 10), p.lon);
    EXPECT_GT(TileXToLon(p.x + 1, 10), p.lon);
    EXPECT_GE(TileYToLat(p.y, 10), p.lat);
    EXPECT_LT(TileYToLat(p.y + 1, 10), p.lat);
  }
  EXPECT_DOUBLE_EQ(TileXToLon(0, 0), -180.0);
  EXPECT_NEAR(TileYToLat(0, 0), 85.0511287798, 1e-9);
}

TEST(MapMath, GreatCircleDistance)
{
  EXPECT_DOUBLE_EQ(GreatCircleDistance(1.0, 0, 0, 0, kPi / 2), kPi / 2);
  EXPECT_DOUBLE_EQ(GreatCircleDistance(6371.0, 0.3, 0.2, 0.3, 0.2), 0.0);
  EXPECT_DOUBLE_EQ(GreatCircleDistance(2.0, kPi / 2, 0, -kPi / 2, 0), 2.0 * kPi);
  // London to Paris, about 344 km.
  const double d =
      GreatCircleDistance(6371.0, DegToRad(51.5072), DegToRad(-0.1276), DegToRad(48.8566), DegToRad(2.3522));
  EXPECT_NEAR(d, 343.5, 1.0);
}
}  // namespace
