// The imaging layer cannot reach the core, so its operations round with a helper of their own; it must
// round exactly as the application's RoundToInt does.
#include "core/base/MathUtil.h"
#include "imaging/ImagePixels.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace image_rounding_test {
namespace {

TEST(ImageRounding, RoundsAsTheApplicationDoes)
{
  const double values[] = {0.0,
                           0.5,
                           -0.5,
                           1.5,
                           -1.5,
                           2.5,
                           -2.5,
                           2.51,
                           -2.51,
                           75.0,
                           74.5,
                           5.5,
                           -0.7,
                           0.49,
                           1e12,
                           -1e12,
                           3.4e9,
                           -3.4e9,
                           std::nan(""),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (const double value : values)
    EXPECT_EQ(ImagePixels::RoundHalfTowardZero(value), RoundToInt(value)) << value;
}

}  // namespace
}  // namespace image_rounding_test
