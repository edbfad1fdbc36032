/*
 * Checks how a locale's time format is stripped of its seconds, and how a time stamp becomes a
 * short text under a fixed locale and zone.
 */
#include "core/language/LocaleDateTimeText.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTimeZone.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

TEST(LocaleDateTimeTextTest, TimeFormatsLoseTheirSeconds)
{
  // %r stands for the given ampm format, or for a 12-hour default when that is empty. "%%S" is a
  // literal percent sign followed by S, so it must survive.
  const struct {
    const char* format;
    const char* ampm;
    const char* expected;
  } cases[] = {{"%H:%M:%S", "", "%H:%M"},         {"%T", "", "%H:%M"},    {"%X", "", "%H:%M"},
               {"%r", "%I:%M:%S %p", "%I:%M %p"}, {"%r", "", "%I:%M %p"}, {"%p %I.%M.%S", "", "%p %I.%M"},
               {"%H時%M分%S秒", "", "%H時%M分"},  {"%H:%M", "", "%H:%M"}, {"%%S %H:%M", "", "%%S %H:%M"}};
  for (const auto& c : cases)
    EXPECT_EQ(TimeFormatWithoutSeconds(c.format, c.ampm), c.expected) << c.format;
}

TEST(LocaleDateTimeTextTest, DateBlankAndTimeInTheUsersLocale)
{
  // Locale and zone are both pinned because the expected texts depend on them.
  ScopedEnv locale("LC_ALL", "C");
  const ScopedTimeZone zone("UTC");
  EXPECT_EQ(FormatLocaleDateTime(1772600767), "03/04/26 05:06");  // 2026-03-04 05:06:07 UTC
  EXPECT_EQ(FormatLocaleDateTime(0), "01/01/70 00:00");
}

}  // namespace
