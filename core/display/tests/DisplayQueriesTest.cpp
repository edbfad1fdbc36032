/*
 * Checks the screen, arc gap, font and key state queries with sources supplied by the tests in
 * place of a real desktop. Some answers are kept after the first read, so the order of steps
 * within those tests matters. Replaced providers are put back afterwards for the tests that
 * follow.
 */
#include "core/display/DisplayQueries.h"

#include "core/display/DisplayMetricsSource.h"
#include "core/display/FontFamilies.h"
#include "core/display/KeyState.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {
class DisplayQueriesTest : public testing::Test {
protected:
  void SetUp() override
  {
    // An empty provider stands for a machine without a display. The cached value is dropped as
    // well, or an earlier test's measurement would answer.
    m_previous = SetDisplayMetricsProvider({});
    ResetScreenDpiCache();
  }
  void TearDown() override
  {
    SetDisplayMetricsProvider(m_previous);
    ResetScreenDpiCache();
  }
  static DisplayMetricsProvider Fake(int dpi, int bits, int* calls)
  {
    // The pointer is copied, so the counter must outlive any call to the provider.
    return [=]() -> std::optional<DisplayMetrics> {
      ++*calls;
      return DisplayMetrics{dpi, dpi, 1, bits};
    };
  }
  DisplayMetricsProvider m_previous;
};

TEST_F(DisplayQueriesTest, ScreenDpiIsMeasuredOnce)
{
  EXPECT_EQ(GetScreenDpiY(), 120);  // no display
  int calls = 0;
  SetDisplayMetricsProvider(Fake(96, 24, &calls));
  EXPECT_EQ(GetScreenDpiY(), 120);  // still the first measurement
  ResetScreenDpiCache();
  EXPECT_EQ(GetScreenDpiY(), 96);
  EXPECT_EQ(GetScreenDpiY(), 96);
  EXPECT_EQ(calls, 1);
}

TEST_F(DisplayQueriesTest, TrueColour)
{
  EXPECT_FALSE(IsTrueColorDisplay());
  int calls = 0;
  const struct {
    int bits;
    bool trueColour;
  } cases[] = {{24, true}, {32, true}, {16, false}, {8, false}};
  // No cache reset is needed between cases, because the colour depth is asked for anew.
  for (const auto& c : cases) {
    SetDisplayMetricsProvider(Fake(96, c.bits, &calls));
    EXPECT_EQ(IsTrueColorDisplay(), c.trueColour) << c.bits;
  }
}

TEST(ArcPixelGap, KeptOnceAboveZero)
{
  {
    // 0 and -3 give 5 without being kept, so the next profile is read again. 7 is kept, which is
    // why the later 9 has no effect; the blocks depend on this order.
    TempProfile zero("[Visual]\r\nArcPixelGap=0\r\n");
    EXPECT_EQ(GetArcPixelGap(), 5);
  }
  {
    TempProfile negative("[Visual]\r\nArcPixelGap=-3\r\n");
    EXPECT_EQ(GetArcPixelGap(), 5);
  }
  {
    TempProfile seven("[Visual]\r\nArcPixelGap=7\r\n");
    EXPECT_EQ(GetArcPixelGap(), 7);
  }
  TempProfile other("[Visual]\r\nArcPixelGap=9\r\n");
  EXPECT_EQ(GetArcPixelGap(), 7);
}

TEST(FontFamilies, ListedOnceFromTheSource)
{
  int calls = 0;
  const FontFamilySource previous = SetFontFamilySource([&calls] {
    ++calls;
    return std::vector<std::string>{"DejaVu Sans", "Liberation Serif"};
  });
  // The list is fetched once per process, so this test needs to be the first to ask for it.
  const auto first = GetFontFamilyNames();
  SetFontFamilySource([] { return std::vector<std::string>{"Other"}; });
  EXPECT_EQ(GetFontFamilyNames(), first);
  EXPECT_EQ(first, (std::vector<std::string>{"DejaVu Sans", "Liberation Serif"}));
  EXPECT_EQ(calls, 1);
  SetFontFamilySource(previous);
}

TEST(KeyState, ProviderAnswersAndHeadlessNothingIsDown)
{
  const KeyStateProvider previous = SetKeyStateProvider({});
  EXPECT_FALSE(IsCtrlDown() || IsAltDown() || IsShiftDown() || IsLeftButtonDown() || IsRightButtonDown());
  // The values are Ctrl, Alt, Shift, left and right button.
  SetKeyStateProvider([] { return KeyState{true, false, true, false, true}; });
  EXPECT_TRUE(IsCtrlDown());
  EXPECT_FALSE(IsAltDown());
  EXPECT_TRUE(IsShiftDown());
  EXPECT_FALSE(IsLeftButtonDown());
  EXPECT_TRUE(IsRightButtonDown());
  SetKeyStateProvider(previous);
}
}  // namespace
