/*
 * Runs the slowness rule and the percentage text over tables of named cases, one test per row. The
 * slowness table comes from a shared header, while the percentage table stands here.
 */
#include "core/seams/desktop/ProgressRules.h"

#include "core/seams/desktop/tests/ProgressSlowCases.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

class ProgressIsSlowTest : public testing::TestWithParam<ProgressSlowCase> {};

TEST_P(ProgressIsSlowTest, ShowsOnlySlowOperationsLessThanHalfDone)
{
  const ProgressSlowCase& c = GetParam();
  EXPECT_EQ(ProgressIsSlow(c.start, c.delay, c.now, c.position, c.total, c.force), c.shown);
}

// In TickCounterWrapped, 0xFFFFFF00 to 0x200 is 0x300, or 768 ms, past the delay of 500; ending at
// 0xF0 gives 496, still within it. For the odd total, 11 / 2 is 5, so position 5 already counts as
// half done.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressIsSlowTest, kProgressSlowCases, ProgressSlowCaseName);

// A row whose text is nullopt expects no text at all, which differs from "0%".
struct PercentCase {
  const char* name;
  int position;
  int lower;
  int upper;
  std::optional<std::string> text;
};

class ProgressPercentTextTest : public testing::TestWithParam<PercentCase> {};

TEST_P(ProgressPercentTextTest, FormatsTheShareOfTheRange)
{
  const PercentCase& c = GetParam();
  EXPECT_EQ(ProgressPercentText(c.position, c.lower, c.upper), c.text);
}

// Position 15 in 0..10 is 150 percent, and 150 % 100 leaves 50. Position 50 in 100..200 gives -50
// * 100 / 100, so -50.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressPercentTextTest,
                         testing::Values(PercentCase{"PositionZeroKeepsTheText", 0, 0, 10, std::nullopt},
                                         PercentCase{"Half", 5, 0, 10, "50%"}, PercentCase{"Full", 10, 0, 10, "100%"},
                                         PercentCase{"PastTheEndWraps", 15, 0, 10, "50%"},
                                         PercentCase{"TwiceTheRangeWrapsToZero", 20, 0, 10, "0%"},
                                         PercentCase{"TruncatesTowardZero", 1, 0, 3, "33%"},
                                         PercentCase{"FromTheLowerBound", 150, 100, 200, "50%"},
                                         PercentCase{"BelowTheLowerBoundKeepsTheSign", 50, 100, 200, "-50%"},
                                         PercentCase{"EmptyRangeDoesNotDivide", 7, 5, 5, "0%"},
                                         PercentCase{"WideRangeDoesNotOverflow", 2000000000, 0, 2000000000, "100%"}),
                         [](const testing::TestParamInfo<PercentCase>& info) { return std::string(info.param.name); });

}  // namespace
