/*
 * Pins the generator to the run-time library's sequence: seed 1 must yield these five numbers in
 * order.
 */
#include "core/base/MsvcRandom.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(MsvcRandom, FollowsTheRunTimeSequence)
{
  MsvcRandom seeded(1);
  std::vector<int> values;
  for (int i = 0; i < 5; ++i)
    values.push_back(seeded.Next());
  EXPECT_EQ(values, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

}  // namespace
