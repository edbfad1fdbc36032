/*
 * Reads, shifts and formats date-times as plain counts of seconds with no time zone attached. The
 * readers check a text and pass its fields to FromCivil; AddDays moves the value; BrokenDown takes
 * it apart again for ToCivil and the formatter. DestinationText chains the last steps: minute
 * token, strftime codes, letter case. LocalNow is where the clock and the process time zone come
 * in; the other functions depend on their arguments.
 */
#include "forms/buttons/ButtonDateTime.h"

#include "core/base/GlobalUtil.h"
#include "core/seams/module/UtcClock.h"
#include "forms/buttons/fiBtn.h"
#include "forms/formulas/ValueFormat.h"

#include <cmath>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace button_dates {
namespace {
using namespace std::chrono;

constexpr double kSecondsPerDay = 86400.0;
constexpr const char* kMinuteToken = "%EM(";
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// True for an empty text as well, so the caller has to check the length first.
bool AllDigits(std::string_view text)
{
  for (const char c : text)
    if (c < '0' || c > '9')
      return false;
  return true;
}

// Expects digits already checked; the callers here pass at most four, so the int cannot overflow.
int Number(std::string_view digits)
{
  int value = 0;
  for (const char c : digits)
    value = value * 10 + (c - '0');
  return value;
}

std::tm BrokenDown(LocalTime when)
{
  // Rounding down, not toward zero, keeps the time of day from going negative before 1970: one
  // second before the epoch becomes 31 December 1969, 23:59:59.
  const sys_days midnight = floor<days>(when);
  const year_month_day date{midnight};
  const hh_mm_ss<seconds> time{when - midnight};
  std::tm tm{};
  tm.tm_year = static_cast<int>(date.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  tm.tm_hour = static_cast<int>(time.hours().count());
  tm.tm_min = static_cast<int>(time.minutes().count());
  tm.tm_sec = static_cast<int>(time.seconds().count());
  // Weekday and day of the year are filled in by hand because put_time reads them for codes such
  // as %a and %j and does not derive them from the date.
  tm.tm_wday = static_cast<int>(weekday{midnight}.c_encoding());
  tm.tm_yday = static_cast<int>((midnight - sys_days{date.year() / January / 1}).count());
  tm.tm_isdst = -1;
  return tm;
}
}  // namespace

const char* DefaultFormat(unsigned destination, bool withTime)
{
  switch (destination) {
  case fiBtn::kPropDestDateM:
    return "%m";
  case fiBtn::kPropDestDateD:
    return "%d";
  case fiBtn::kPropDestDateY:
    return "%Y";
  case fiBtn::kPropDestTime:
    // The one case that can return null, so a caller without a time must be ready for it.
    return withTime ? "%H:%M" : nullptr;
  default:
    return withTime ? kDialogFormat : "%m/%d/%Y";
  }
}

Destination SplitDestination(std::string text)
{
  DateTimeSpan span;
  GlobalUtil::ParseTimeZoneSuffix(text, span);
  return Destination{std::move(text), span.valid ? span.days : 0.0};
}

LocalTime FromCivil(const CivilDateTime& when)
{
  // Nothing is checked here, so the date must exist. Hours, minutes and seconds are simply added:
  // hour 24 would land on the next day.
  const sys_days date{year{when.year} / month{static_cast<unsigned>(when.month)} /
                      day{static_cast<unsigned>(when.day)}};
  return date + hours{when.hour} + minutes{when.minute} + seconds{when.second};
}

CivilDateTime ToCivil(LocalTime when)
{
  const std::tm tm = BrokenDown(when);
  return CivilDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalTime AddDays(LocalTime when, double days)
{
  // Days are a fraction that rarely fits a double exactly. An offset of minus 2:30 is about
  // -0.1041667 days and may come out a hair short of -9000 seconds; rounding restores it where
  // truncation could lose a second.
  return when + seconds{std::llround(days * kSecondsPerDay)};
}

std::optional<LocalTime> ReadDateTime(std::string_view text)
{
  const std::optional<CivilDateTime> civil = ParseDateTimeText(text);
  if (!civil)
    return std::nullopt;
  return FromCivil(*civil);
}

std::optional<LocalTime> ReadIsoBasic(std::string_view text)
{
  // The length test must come first, since the index and the two cuts after it rely on 15
  // characters.
  if (text.size() != 15 || text[8] != 'T' || !AllDigits(text.substr(0, 8)) || !AllDigits(text.substr(9)))
    return std::nullopt;
  const CivilDateTime civil{Number(text.substr(0, 4)), Number(text.substr(4, 2)),  Number(text.substr(6, 2)),
                            Number(text.substr(9, 2)), Number(text.substr(11, 2)), Number(text.substr(13, 2))};
  // Digits alone do not make a date: 20230229T120000 passes the test above and is refused here. So
  // is a leap second written as 60.
  const year_month_day date{year{civil.year}, month{static_cast<unsigned>(civil.month)},
                            day{static_cast<unsigned>(civil.day)}};
  if (!date.ok() || civil.hour > 23 || civil.minute > 59 || civil.second > 59)
    return std::nullopt;
  return FromCivil(civil);
}

std::string SimpleText(LocalTime when)
{
  const CivilDateTime civil = ToCivil(when);
  std::ostringstream text;
  text.imbue(std::locale::classic());
  // The fill character lasts for the whole stream but a width holds for one value, hence its
  // repetition. The classic locale keeps digit grouping out of the year.
  text << std::setfill('0') << std::setw(4) << civil.year << '-' << kMonthAbbreviations[civil.month - 1] << '-'
       << std::setw(2) << civil.day << ' ' << std::setw(2) << civil.hour << ':' << std::setw(2) << civil.minute << ':'
       << std::setw(2) << civil.second;
  return text.str();
}

LocalTime LocalNow()
{
  const std::time_t now = system_clock::to_time_t(UtcNow());
  std::tm local{};
  localtime_r(&now, &local);
  // The local fields are counted as if they were UTC, which makes the result comparable with
  // values read from text.
  return FromCivil(
      CivilDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec});
}

int MinutesIntoYear(LocalTime when)
{
  // The start is taken from the value's own year, so the count begins again each January. At
  // 01:30:59 on 1 January it is 5459 seconds, plus a half, over 60, which truncates to 90.
  const LocalTime start{sys_days{year_month_day{floor<days>(when)}.year() / January / 1}};
  const double secondsIn = static_cast<double>((when - start).count());
  // Half a second toward the sign, then the whole minutes toward zero.
  const double rounded = secondsIn + (secondsIn < 0 ? -0.5 : 0.5);
  return static_cast<int>(std::trunc(rounded / 60.0));
}

std::string ReplaceMinuteToken(const std::string& format, LocalTime minutesOf)
{
  std::string text = format;
  std::size_t from = 0;
  for (std::size_t token = text.find(kMinuteToken, from); token != std::string::npos;
       token = text.find(kMinuteToken, from))
  {
    const std::size_t inner = token + std::string_view(kMinuteToken).size();
    const std::size_t close = text.find(')', inner);
    // A token without its closing parenthesis ends the search and stays in the text.
    if (close == std::string::npos)
      break;
    const int minutes = MinutesIntoYear(minutesOf);
    // The format comes from the zeruriz or the item: never handed to printf unchecked.
    const std::string number =
        FormatItemInteger(text.substr(inner, close - inner), minutes).value_or(std::to_string(minutes));
    text.replace(token, close + 1 - token, number);
    // The search goes on behind the inserted number, so inserted text is not scanned again and the
    // loop ends.
    from = token + number.size();
  }
  return text;
}

std::string FormatDateTime(const std::string& format, LocalTime when)
{
  const std::tm tm = BrokenDown(when);
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::put_time(&tm, format.c_str());
  std::string formatted = text.str();
  // The limit counts bytes and cuts the finished text, not the format.
  if (formatted.size() > kMaxFormattedText)
    formatted.resize(kMaxFormattedText);
  return formatted;
}

std::string ApplyTextCase(const std::string& text, int textCase)
{
  if (textCase == 1)
    return GlobalUtil::ToUpperCopy(text);
  if (textCase == 2)
    return GlobalUtil::ToLowerCopy(text);
  return text;
}

std::string DestinationText(const std::string& format, LocalTime value, LocalTime minutesOf, int textCase)
{
  // The order matters. The token goes first because %E is itself a strftime modifier, and the case
  // comes last because upper-casing the format would turn %m, the month, into %M, the minute. The
  // minutes may be counted from another date-time than the one formatted.
  return ApplyTextCase(FormatDateTime(ReplaceMinuteToken(format, minutesOf), value), textCase);
}

}  // namespace button_dates
