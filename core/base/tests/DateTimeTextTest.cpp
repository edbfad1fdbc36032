// The date and time texts casebooks and forms hold, read whatever the process locale is, and the
// compact time stamp written from them.

#include "core/base/DateTimeText.h"

#include <gtest/gtest.h>
#include <string>

namespace {
// One text and the compact stamp expected from it; the stamp makes every field of the parsed value
// visible in one comparison.
struct DateTimeCase {
  const char* name;
  const char* text;
  const char* stamp;  // null: does not read
};

class DateTimeTextReading : public testing::TestWithParam<DateTimeCase> {};

TEST_P(DateTimeTextReading, ReadsTheFormsThisSystemWrites)
{
  const std::optional<CivilDateTime> when = ParseDateTimeText(GetParam().text);
  // The message after EXPECT_FALSE is evaluated only when the check fails, that is when `when`
  // holds a value, so dereferencing it there is valid.
  if (GetParam().stamp == nullptr)
    EXPECT_FALSE(when.has_value()) << FormatCompactTimestamp(*when);
  else
    EXPECT_EQ(when ? FormatCompactTimestamp(*when) : "<none>", GetParam().stamp);
}

// Numeric dates with slashes are month first: 05/03/2019 is the third of May. Fields missing from
// the time become zero, and a time alone falls on 30 December 1899, day zero of Automation dates.
// The refused texts cover values out of range, a month name that is not English, and anything left
// over after a complete date.
const DateTimeCase kDateTimeCases[] = {
    {"DayMonthNameYear", "03-May-2019 14:30:05", "20190503-143005"},
    {"MonthNameWithoutCase", "03-MAY-2019 14:30:05", "20190503-143005"},
    {"MonthDayYear", "05/03/2019", "20190503-000000"},
    {"MonthDayYearShortFields", "5/3/2019", "20190503-000000"},
    {"MonthDayYearHourMinute", "05/03/2019 14:30", "20190503-143000"},
    {"MonthDayYearWithSeconds", "05/03/2019 14:30:05", "20190503-143005"},
    {"TimeOfDayAlone", "14:30", "18991230-143000"},
    {"IsoBasic", "20190503T143005", "20190503-143005"},
    {"IsoExtended", "2019-05-03 14:30:05", "20190503-143005"},
    {"YearMonthNameDay", "2019-May-03 14:30:00", "20190503-143000"},
    {"SurroundingBlanks", "  05/03/2019 \n", "20190503-000000"},
    {"LeapDay", "02/29/2020", "20200229-000000"},
    {"NoLeapDay", "02/29/2019", nullptr},
    {"MonthThirteen", "13/01/2019", nullptr},
    {"HourTwentyFour", "05/03/2019 24:00", nullptr},
    {"UnknownMonthName", "03-Mai-2019 14:30:05", nullptr},
    {"TrailingText", "05/03/2019 x", nullptr},
    {"NotADate", "yesterday", nullptr},
    {"Empty", "", nullptr},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeTextReading, testing::ValuesIn(kDateTimeCases),
                         [](const testing::TestParamInfo<DateTimeCase>& info) { return info.param.name; });
}  // namespace
