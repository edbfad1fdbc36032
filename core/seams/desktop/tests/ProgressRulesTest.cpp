#include "core/seams/desktop/ProgressRules.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct SlowCase {
  const char* name;
  DWORD start;
  DWORD delay;
  DWORD now;
  int position;
  int total;
  bool force;
  bool shown;
};

class ProgressIsSlowTest : public testing::TestWithParam<SlowCase> {};

TEST_P(ProgressIsSlowTest, ShowsOnlySlowOperationsLessThanHalfDone)
{
  const SlowCase& c = GetParam();
  EXPECT_EQ(ProgressIsSlow(c.start, c.delay, c.now, c.position, c.total, c.force), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressIsSlowTest,
    testing::Values(SlowCase{"WithinTheDelay", 1000, 500, 1400, 1, 10, false, false},
                    SlowCase{"ExactlyTheDelay", 1000, 500, 1500, 1, 10, false, false},
                    SlowCase{"PastTheDelay", 1000, 500, 1600, 4, 10, false, true},
                    SlowCase{"HalfDone", 1000, 500, 1600, 5, 10, false, false},
                    SlowCase{"HalfOfAnOddTotalTruncates", 1000, 500, 1600, 5, 11, false, false},
                    SlowCase{"ForcedAtOnce", 1000, 500, 1000, 0, 10, true, true},
                    SlowCase{"ForcedPastHalf", 1000, 500, 1000, 9, 10, true, true},
                    SlowCase{"TickCounterWrapped", 0xFFFFFF00u, 500, 0x00000200u, 1, 10, false, true},
                    SlowCase{"WrappedButWithinTheDelay", 0xFFFFFF00u, 500, 0x000000F0u, 1, 10, false, false}),
    [](const testing::TestParamInfo<SlowCase>& info) { return std::string(info.param.name); });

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
