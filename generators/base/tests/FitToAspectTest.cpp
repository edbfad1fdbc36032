/*
 * Checks that a box is cut on one side to reach an aspect of width over height and is moved by
 * half of what was cut.
 */
#include "generators/base/FitToAspect.h"

#include <array>
#include <gtest/gtest.h>

namespace generators {
namespace {

TEST(FitToAspect, TheBoxShrinksOnOneSideAndStaysCentredRoundingHalvesToEven)
{
  struct Case {
    const char* name;
    std::array<std::int32_t, 4> box;  // left, top, width, height
    double aspect;
    std::array<std::int32_t, 4> fitted;
  };
  for (const Case& c : {
           // For 200 × 100 at aspect 1.0 the width becomes 100 and the left edge moves by (200 -
           // 100) / 2 = 50. With a width of 101 the edge moves by 0.5: 10.5 rounds to 10 and 11.5
           // to 12. Boxes without a positive width or height come back unchanged.
           Case{"too wide", {0, 0, 200, 100}, 1.0, {50, 0, 100, 100}},
           Case{"too tall", {0, 0, 200, 100}, 4.0, {0, 25, 200, 50}},
           Case{"half to the even 10", {10, 0, 101, 100}, 1.0, {10, 0, 100, 100}},
           Case{"half to the even 12", {11, 0, 101, 100}, 1.0, {12, 0, 100, 100}},
           Case{"no height", {5, 6, 200, 0}, 1.0, {5, 6, 200, 0}},
           Case{"no width", {5, 6, -1, 50}, 1.0, {5, 6, -1, 50}},
           Case{"same aspect", {5, 6, 200, 100}, 2.0, {5, 6, 200, 100}},
       })
  {
    std::array<std::int32_t, 4> box = c.box;
    FitToAspect(box[0], box[1], box[2], box[3], c.aspect);
    EXPECT_EQ(box, c.fitted) << c.name;
  }
}

}  // namespace
}  // namespace generators
