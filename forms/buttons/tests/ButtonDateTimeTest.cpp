// The date-time texts of the command buttons: destination suffixes, ISO basic values, the minute
// token and the formatting that does not follow the process locale.
#include "forms/buttons/ButtonDateTime.h"

#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>
#include <string>

namespace button_date_time_test {

using button_dates::LocalTime;

// Builds a local time from its parts for the expected values; the seconds are zero if left out.
LocalTime At(int year, int month, int day, int hour, int minute, int second = 0)
{
  return button_dates::FromCivil(CivilDateTime{year, month, day, hour, minute, second});
}

TEST(ButtonDateTime, DestinationSuffixesGiveTheirOffsets)
{
  // In this notation the sign is reversed: "UTC-2" is two hours ahead of UTC. To get from local
  // time to UTC, "(gmt)" therefore gives -2 hours.
  ScopedTimeZone zone("UTC-2");
  const struct {
    const char* text;
    const char* name;
    double hours;
  } cases[] = {
      {"Arrive (-2:30)", "Arrive", -2.5},
      {"Arrive (2:30)", "Arrive", 2.5},
      {"Arrive (-0:30)", "Arrive", -0.5},
      {"Zulu (gmt)", "Zulu", -2.0},
      {"Zulu(GMT)", "Zulu", -2.0},
      {"Plain", "Plain", 0.0},
      {"", "", 0.0},
  };
  for (const auto& c : cases) {
    const button_dates::Destination split = button_dates::SplitDestination(c.text);
    EXPECT_EQ(split.name, c.name) << c.text;
    // Offsets are fractions of a day, so -2:30 is -2.5 / 24, which is not exact in binary; hence
    // the tolerance. "(-0:30)" shows that the minus sign counts even when the hours are zero.
    EXPECT_NEAR(split.offsetDays * 24.0, c.hours, 1e-6) << c.text;
  }
}

TEST(ButtonDateTime, IsoBasicValuesOnlyInTheirExactForm)
{
  EXPECT_EQ(button_dates::ReadIsoBasic("20190503T143000"), At(2019, 5, 3, 14, 30));
  // In order: no seconds, a date of seven digits, 30 February, hour 24 with minute 60, a blank for
  // the "T", and a letter O for a zero.
  for (const char* bad :
       {"20190503T1430", "2019053T143000", "20190230T143000", "20190503T246000", "20190503 143000", "2019O503T143000"})
    EXPECT_FALSE(button_dates::ReadIsoBasic(bad)) << bad;
}

TEST(ButtonDateTime, SimpleTextReadsBackAsTheSameValue)
{
  const LocalTime when = At(2019, 5, 3, 14, 30, 5);
  EXPECT_EQ(button_dates::SimpleText(when), "2019-May-03 14:30:05");
  EXPECT_EQ(button_dates::ReadDateTime(button_dates::SimpleText(when)), when);
}

TEST(ButtonDateTime, MinutesIntoTheYear)
{
  EXPECT_EQ(button_dates::MinutesIntoYear(At(2019, 1, 1, 0, 0)), 0);
  EXPECT_EQ(button_dates::MinutesIntoYear(At(2019, 1, 1, 0, 10)), 10);
  // One full day is 1440 minutes, plus one; the 59 seconds are dropped and not rounded up.
  EXPECT_EQ(button_dates::MinutesIntoYear(At(2019, 1, 2, 0, 1, 59)), 1441);
  // 2020 has 366 days, so its last minute is 527039, counted from zero.
  EXPECT_EQ(button_dates::MinutesIntoYear(At(2020, 12, 31, 23, 59)), 366 * 1440 - 1);
}

TEST(ButtonDateTime, MinuteTokensAndFormatting)
{
  const LocalTime when = At(2019, 1, 1, 0, 10);
  const struct {
    const char* format;
    const char* text;
  } cases[] = {
      {"%EM(%04d)", "0010"},
      {"#%EM(%d)# at %H:%M", "#10# at 00:10"},
      {"%EM(%d)/%EM(%x)", "10/a"},
      {"%EM(%5.1f)", "10"},
      {"%EM(%d %d)", "10"},
      {"%d-%b-%Y", "01-Jan-2019"},
      {"%c", "Tue Jan  1 00:10:00 2019"},
  };
  // The minute token is replaced first and the result then formatted: "#%EM(%d)# at %H:%M" becomes
  // "#10# at %H:%M" and then "#10# at 00:10". Inside the token "%d" prints the minute count,
  // outside it the day. A token format that does not take exactly one whole number falls back to
  // plain "10".
  for (const auto& c : cases)
    EXPECT_EQ(button_dates::FormatDateTime(button_dates::ReplaceMinuteToken(c.format, when), when), c.text) << c.format;
}

TEST(ButtonDateTime, TextCases)
{
  // Case 1 gives upper case and case 2 lower case, while 3 leaves the text as it is.
  EXPECT_EQ(button_dates::ApplyTextCase("03-May-2019", 1), "03-MAY-2019");
  EXPECT_EQ(button_dates::ApplyTextCase("03-May-2019", 2), "03-may-2019");
  EXPECT_EQ(button_dates::ApplyTextCase("03-May-2019", 3), "03-May-2019");
}

}  // namespace button_date_time_test
