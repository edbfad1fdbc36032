/*
 * Checks two calculations for line-shaped members against tables of worked cases: the bounding
 * rectangle of a centre line with a width, and the limits on an element's position along its line.
 */
#include "shapes/kinds/LineMemberRules.h"

#include "geometry/figures/outline/olLn.h"

#include <gtest/gtest.h>

TEST(LineMemberRules, BoundsOfTheTurnedBand)
{
  struct Case {
    const char* name;
    olLn centre;
    std::int32_t width;
    SRect bounds;
  };
  // Half the width lies on either side of the line and nothing beyond its ends: width 10 gives top
  // 5 and bottom -5.
  const Case cases[] = {
      {"horizontal", olLn(SPoint(0, 0), SPoint(100, 0)), 10, SRect(0, 5, 100, -5)},
      {"vertical", olLn(SPoint(0, 0), SPoint(0, 100)), 10, SRect(-5, 100, 5, 0)},
      {"diagonal, width 0", olLn(SPoint(0, 0), SPoint(30, 40)), 0, SRect(0, 40, 30, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Qry_LineMemberBounds(c.centre, c.width), c.bounds) << c.name;
}

TEST(LineMemberRules, ElementPositionsStayInsideTheirLine)
{
  struct Case {
    const char* name;
    double position;
    double margin;
    double length;
    double kept;
  };
  // Margin 10 on length 100 keeps positions within 0.1 to 0.9.
  const Case cases[] = {
      {"inside", 0.4, 10, 100, 0.4},
      {"before the start limit", 0.05, 10, 100, 0.1},
      {"beyond the end limit", 0.97, 10, 100, 0.9},
      {"too long for the line", 0.2, 60, 100, 0.5},
      {"a line of length 0", 1.7, 10, 0, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Qry_ClampedElementPosition(c.position, c.margin, c.length), c.kept) << c.name;
}
