/*
 * Checks the progress bar's state without a window. The fixture replaces message pumping and
 * sleeping with callbacks that note their calls, and sends the log to a file in a temporary
 * folder. UpdatePB turns a value and a range into the left edge of the fill; the tests read that
 * edge, the noted calls and the log text.
 */
#include "generators/base/ProgressBarModel.h"

#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace generators {
namespace {

class ProgressBarModelTest : public ::testing::Test {
protected:
  ProgressBarModelTest()
  {
    log_.LogFilePath(folder_.Path().string() + "/");
    log_.LogFileName("run.log");
  }

  // Reads in binary so that the carriage return ending a record stays visible to the comparison.
  std::string Log() const
  {
    std::ifstream in(folder_ / "run.log", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The order of these members matters: the bar takes the log and its callbacks write to the list
  // of calls, so both must be built before it and destroyed after it.
  TempFolder folder_{"quenda-generators"};
  // The clock gives a zeroed time, which prints as 01/00/1900 00:00: month 0 shows as 01, day 0 as
  // 00, year 0 as 1900.
  ErrorClass log_{[] { return std::tm{}; }};
  std::vector<std::string> calls_;
  ProgressBarModel bar_{log_, "Slatework", [this] { calls_.push_back("pump"); },
                        [this](int ms) { calls_.push_back("sleep " + std::to_string(ms)); }};
};

TEST_F(ProgressBarModelTest, TheFillMovesFromHiddenToFull)
{
  EXPECT_FALSE(bar_.FillVisible());
  struct Case {
    std::int16_t value;
    int left;
  };
  // W = 3495: floor(-W + W / 10 * value) in single precision.
  const Case cases[] = {{0, -3495}, {5, -1748}, {10, 0}, {3, -2447}};
  for (const Case& test : cases) {
    std::int16_t minimum = 0, maximum = 10;
    bar_.UpdatePB(test.value, minimum, maximum, 0);
    EXPECT_TRUE(bar_.FillVisible());
    EXPECT_EQ(bar_.FillLeft(), test.left) << test.value;
  }
  // The minimum is not taken from the value.
  std::int16_t minimum = 5, maximum = 15;
  // The range is 15 - 5 = 10, so 10 already fills the bar; with the minimum subtracted it would
  // stand at half, -1748.
  bar_.UpdatePB(10, minimum, maximum, 0);
  EXPECT_EQ(bar_.FillLeft(), 0);
  EXPECT_EQ(calls_.front(), "pump");
  EXPECT_EQ(calls_[1], "sleep 0");
  EXPECT_EQ(Log(), "");
}

TEST_F(ProgressBarModelTest, AnEmptyRangeIsLoggedAndTheUpdateSkipped)
{
  std::int16_t minimum = 4, maximum = 10;
  bar_.UpdatePB(3, minimum, maximum, 10);
  const int left = bar_.FillLeft();
  calls_.clear();
  // Maximum equal to minimum makes the divisor 0. The pump has run by then, but the fill keeps its
  // place and the sleep is left out.
  maximum = 4;
  bar_.UpdatePB(3, minimum, maximum, 10);
  EXPECT_EQ(bar_.FillLeft(), left);
  EXPECT_EQ(calls_, std::vector<std::string>{"pump"}) << "no sleep after the failure";
  EXPECT_EQ(Log(),
            "01/00/1900 00:00\t[] FormItemInfoCls::UpdatePB - 11 (Slatework) Division by zero 0 Error Line: 3\r\n");
}

TEST_F(ProgressBarModelTest, OnlyTheFlagOneLaysTheWindowOutRightToLeft)
{
  // "10" shows that the whole text is compared, not its first character.
  for (const char* flag : {"0", "", "yes", "10"}) {
    bar_.SetRTLLayout(flag);
    EXPECT_FALSE(bar_.RightToLeft()) << flag;
    EXPECT_EQ(bar_.LabelWidth(), 0);
  }
  bar_.SetRTLLayout("1");
  EXPECT_TRUE(bar_.RightToLeft());
  EXPECT_EQ(bar_.LabelWidth(), ProgressBarModel::kBoxWidth);
}

TEST_F(ProgressBarModelTest, TextsAreKeptAsSet)
{
  EXPECT_EQ(bar_.AutomationCaption(), "Creating presentation");
  bar_.SetAutomationCaption("Slides");
  bar_.SetCaption("Reading items");
  EXPECT_EQ(bar_.AutomationCaption(), "Slides");
  EXPECT_EQ(bar_.Caption(), "Reading items");
  bar_.ClosePB();
  EXPECT_TRUE(bar_.Closed());
}

}  // namespace
}  // namespace generators
