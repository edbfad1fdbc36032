#include "exchange/cloud/tests/CasebookCloudFixture.h"
#include "exchange/tests/RecordedProgress.h"

#include <gtest/gtest.h>
#include <vector>

using namespace cloud_test;
using namespace exchange_test;

namespace {

class CasebookProgressTest : public LoggedTest {
protected:
  RecordedProgressMaker maker;
  CCasebookCloud cloud;
};

// A total of 0 gives no percentage to work out, so the reports open nothing, however many bytes
// arrive.
TEST_F(CasebookProgressTest, ADownloadOfUnknownSizeOpensNoDialog)
{
  ASSERT_TRUE(cloud.InitCurl());
  for (const double received : {0.0, 100.0, 5000.0})
    cloud.OnTransferProgress(0, received, 0, 0);
  EXPECT_EQ(maker.log.made, 0);
  EXPECT_FALSE(cloud.IsTransferCancelled());
}

TEST_F(CasebookProgressTest, TheBarStepsOncePerWholePercentWithoutCarryingFractions)
{
  ASSERT_TRUE(cloud.InitCurl());
  std::vector<int> stepsPerReport;
  for (const double received : {5.0, 19.0, 28.0, 1000.0}) {
    const int before = maker.log.steps;
    cloud.OnTransferProgress(1000, received, 0, 0);
    stepsPerReport.push_back(maker.log.steps - before);
  }
  // 0.5 %, 1.9 % (one step), 2.8 % (0.9 above the step: none), 100 % (98.1 above it: 98).
  EXPECT_EQ(stepsPerReport, (std::vector<int>{0, 1, 0, 98}));
  EXPECT_EQ(maker.log.made, 1);
  EXPECT_EQ(maker.log.caption, 5450u);
  EXPECT_EQ(maker.log.low, 1);
  EXPECT_EQ(maker.log.high, 100);
  EXPECT_EQ(maker.log.step, 1);
  EXPECT_EQ(cloud.GetLastPercentage(), 100);
}

// The download pair is 0, so the upload pair counts: 50 of 200 is 25 steps. The huge count that
// follows is held at 100 %, which adds the remaining 75 and no more.
TEST_F(CasebookProgressTest, AnUploadStepsByItsOwnPairAndACountPastTheTotalStopsAtTheEnd)
{
  ASSERT_TRUE(cloud.InitCurl());
  cloud.OnTransferProgress(0, 0, 200, 50);
  EXPECT_EQ(maker.log.made, 1);
  EXPECT_EQ(maker.log.steps, 25);
  cloud.OnTransferProgress(0, 0, 200, 1e15);
  EXPECT_EQ(maker.log.steps, 100);
}

TEST_F(CasebookProgressTest, PerformCurlDestroysTheDialogWhateverCleanupSays)
{
  for (const bool cleanup : {true, false}) {
    ASSERT_TRUE(cloud.InitCurl());
    cloud.OnTransferProgress(1000, 10, 0, 0);
    // Taken before the call, because the count also includes the dialog of the earlier pass.
    const int destroyed = maker.log.destroyed;
    // No URL: the transfer itself fails, and the dialog goes all the same.
    EXPECT_FALSE(cloud.PerformCurl(cleanup));
    EXPECT_EQ(maker.log.destroyed, destroyed + 1) << cleanup;
    EXPECT_EQ(cloud.GetCurlHandle() == nullptr, cleanup);
    // After PerformCurl(false) the handle is still there, so it is released here before the next
    // pass.
    cloud.ReleaseCurl();
  }
  EXPECT_EQ(maker.log.made, 2);
}

TEST_F(CasebookProgressTest, InitCurlStartsThePercentageAgain)
{
  ASSERT_TRUE(cloud.InitCurl());
  cloud.OnTransferProgress(1000, 400, 0, 0);
  ASSERT_EQ(maker.log.steps, 40);
  ASSERT_TRUE(cloud.InitCurl());
  EXPECT_EQ(cloud.GetLastPercentage(), 0);
  // The step count is not reset with the percentage: 40 steps from the first transfer plus 50 for
  // 500 of 1000 make 90. Without the restart, only 10 would be added.
  cloud.OnTransferProgress(1000, 500, 0, 0);
  EXPECT_EQ(maker.log.steps, 90);
}

}  // namespace
