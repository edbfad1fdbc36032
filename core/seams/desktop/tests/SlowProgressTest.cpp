/*
 * Drives SlowProgress through simulated loops on a clock moved by hand and compares the recorded
 * dialog calls. The maker and the recording dialog write to one list, so the order of making,
 * setting up and stepping is checked too.
 */
#include "core/seams/desktop/SlowProgress.h"

#include "core/testing/RecordingProgressDialog.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A loop of `total` items, each taking `itemMs` on the test's clock, under a 500 ms delay.
class SlowProgressLoop {
public:
  std::vector<std::string> Run(int total, DWORD itemMs, bool makerFails = false)
  {
    SlowProgress progress(
        [&] {
          ++makes;
          calls.push_back("make");
          return makerFails ? nullptr : std::make_unique<RecordingProgressDialog>(calls);
        },
        500, [this] { return tick; });
    for (int item = 0; item < total; ++item) {
      progress.Advance(total);
      // Time moves after Advance, so the call for item n, counted from 0, sees n * itemMs elapsed.
      tick += itemMs;
    }
    progress.Finish();
    return calls;
  }

  // Starts near the wrap of the 32-bit tick count, which the delay must survive.
  DWORD tick = 0xFFFFFF00;
  int makes = 0;
  std::vector<std::string> calls;
};

struct LoopCase {
  const char* name;
  int total;
  DWORD itemMs;
  std::vector<std::string> calls;
};

class SlowProgressTest : public testing::TestWithParam<LoopCase> {};

TEST_P(SlowProgressTest, TheDialogComesOnceTheLoopIsSlowAndStepsToTheEnd)
{
  EXPECT_EQ(SlowProgressLoop().Run(GetParam().total, GetParam().itemMs), GetParam().calls);
}

// With 6 items of 300 ms, the third Advance sees 600 ms and 2 items done, fewer than 6 / 2, so the
// dialog starts at 2 and the other three items step it. With 4 items of 200 ms, 600 ms is reached
// only with 3 done, past half, so none comes.
INSTANTIATE_TEST_SUITE_P(
    Loops, SlowProgressTest,
    testing::Values(
        LoopCase{"FastLoopShowsNothing", 10, 50, {}},
        LoopCase{"ShowsAtTheFirstItemPastTheDelay",
                 6,
                 300,
                 {"make", "range 0-6", "step 1", "pos 2", "stepit", "stepit", "stepit", "pos 6"}},
        LoopCase{"SlowFromTheStart", 4, 600, {"make", "range 0-4", "step 1", "pos 1", "stepit", "stepit", "pos 4"}},
        LoopCase{"HalfDoneWhenTheDelayEndsFinishesWithout", 4, 200, {}}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST(SlowProgress, ADialogThatCannotBeMadeIsNotAskedForAgain)
{
  SlowProgressLoop loop;
  // The maker fails at position 1; positions 2 to 4 are also slow and under half, so without the
  // remembered try "make" would appear again.
  EXPECT_EQ(loop.Run(10, 600, true), std::vector<std::string>{"make"});
  EXPECT_EQ(loop.makes, 1);
}

}  // namespace
