/*
 * Checks how the touch-screen mode is settled from the setting, the override and the tablet flag,
 * when the answer is cached, and how it scales the hit tolerance. The mode lives in process-wide
 * state, so the fixture forgets it around each test. Tests pair a temporary profile with a fake
 * tablet query to control the inputs.
 */
#include "geometry/figures/input/TouchScreenMode.h"

#include "core/display/TabletQuery.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "profile/ProfileFile.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>

namespace {
class TouchScreenModeTest : public ::testing::Test {
protected:
  void SetUp() override { ForgetTouchScreenMode(); }
  void TearDown() override
  {
    ForgetTouchScreenMode();
    // Installed queries capture test locals by reference and must not be called once those are
    // gone.
    SetTabletQuery({});
  }
};

TEST_F(TouchScreenModeTest, OverrideSettingDecides)
{
  struct Case {
    const char* profileText;
    bool tablet;
    bool on;
  };
  // In each row the tablet flag is the opposite of the expected answer, so a result taken from the
  // tablet would fail.
  const Case cases[] = {
      {"[TouchScreen]\nOverrideTouchScreen=1\n", false, true},
      {"[TouchScreen]\nOverrideTouchScreen=0\n", true, false},
      {"[TouchScreen]\nOverrideTouchScreen=x\n", true, false},
      {"[TouchScreen]\nOverrideTouchScreen=\n", true, false},  // the process override: off
      {"", true, false},
  };
  for (const Case& c : cases) {
    TempProfile profile(c.profileText);
    // Without this the first row's cached answer would serve all the later rows.
    ForgetTouchScreenMode();
    SetTabletQuery([&] { return c.tablet; });
    EXPECT_EQ(IsTouchScreenMode(), c.on) << c.profileText;
  }
}

TEST_F(TouchScreenModeTest, AnswerIsCachedForTheProcess)
{
  TempProfile profile("[TouchScreen]\nOverrideTouchScreen=1\n");
  EXPECT_TRUE(IsTouchScreenMode());
  // Writes to the file behind the cache, which SetTouchScreenMode would have updated as well.
  ASSERT_TRUE(profile::WriteString(profile.File(), "TouchScreen", "OverrideTouchScreen", "0"));
  EXPECT_TRUE(IsTouchScreenMode());
}

TEST_F(TouchScreenModeTest, MinusOneIsOnAtEveryCallAndMarksTheOverrideUnset)
{
  TempProfile profile("[TouchScreen]\nOverrideTouchScreen=-1\n");
  EXPECT_TRUE(IsTouchScreenMode());
  EXPECT_EQ(TouchScreenOverride(), -1);
  EXPECT_TRUE(IsTouchScreenMode());
  // Nothing was cached: a changed setting is read at the next call.
  ASSERT_TRUE(profile::WriteString(profile.File(), "TouchScreen", "OverrideTouchScreen", "0"));
  EXPECT_FALSE(IsTouchScreenMode());
}

TEST_F(TouchScreenModeTest, EmptySettingWithAnUnsetOverrideAsksTheTabletFlag)
{
  TempProfile profile("[TouchScreen]\nOverrideTouchScreen=\n");
  for (bool tablet : {true, false}) {
    // Has to come before the override is set, because forgetting resets the override to 0 and the
    // tablet would then not be asked.
    ForgetTouchScreenMode();
    SetTouchScreenOverride(-1);
    SetTabletQuery([&] { return tablet; });
    EXPECT_EQ(IsTouchScreenMode(), tablet);
  }
}

TEST_F(TouchScreenModeTest, OptionsPageSetsTheAnswerAndStoresIt)
{
  TempProfile profile("[TouchScreen]\nOverrideTouchScreen=0\n");
  EXPECT_FALSE(IsTouchScreenMode());
  SetTouchScreenMode(true);
  EXPECT_TRUE(IsTouchScreenMode());
  EXPECT_EQ(profile::ReadString(profile.File(), "TouchScreen", "OverrideTouchScreen").value_or("?"), "1");
  SetTouchScreenMode(false);
  EXPECT_FALSE(IsTouchScreenMode());
  EXPECT_EQ(profile::ReadString(profile.File(), "TouchScreen", "OverrideTouchScreen").value_or("?"), "0");
}

TEST_F(TouchScreenModeTest, HitToleranceIsThreePixelsFourTimesInTouchMode)
{
  // SetTouchScreenMode writes the setting, so this test needs a profile too.
  TempProfile profile;
  FakeWindow window;
  window.dc.unitsPerPixel = 2.5;
  SetTouchScreenMode(false);
  // Three pixels at 2.5 units each give 7.5, and the touch factor of 4 makes that 30.
  EXPECT_DOUBLE_EQ(window.Qry_HitTolerance(), 7.5);
  SetTouchScreenMode(true);
  EXPECT_DOUBLE_EQ(window.Qry_HitTolerance(), 30.0);
}
}  // namespace
