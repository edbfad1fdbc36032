#pragma once
// The date-time work the command buttons share: destination names with their offset suffixes, the
// texts a stored or picked date-time is read from, and the formatting of a value for a destination
// (strftime codes with English month and day names whatever the process locale, the "%EM(...)"
// minute token, at most 128 characters, the destination's text case).
//
// Values are local calendar times, counted in seconds as if they were UTC, so that adding an offset
// never meets a daylight-saving gap.

#include "core/base/DateTimeText.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace button_dates {

using LocalTime = std::chrono::sys_seconds;

// The longest text a destination receives (the formatting buffer of the original layout).
inline constexpr std::size_t kMaxFormattedText = 128;
// The formats a picked value is written back and shown with.
inline constexpr const char* kDialogFormat = "%d-%b-%Y %H:%M:%S";

// The format a destination property (1307 to 1313, 1324) gets when its item has none: the date and
// time dialog's with the time, the calendar's without (null for the time: it is not filled).
const char* DefaultFormat(unsigned destination, bool withTime);

// A destination name without its suffix, and the suffix's offset in days.
struct Destination {
  std::string name;
  double offsetDays = 0;
};
// "Arrive (-2:30)" is "Arrive" and minus 2 h 30 min; "(gmt)" the UTC time minus the local time of
// now; without a suffix the offset is 0.
Destination SplitDestination(std::string text);

LocalTime FromCivil(const CivilDateTime& when);
CivilDateTime ToCivil(LocalTime when);
// The value plus the offset, to the nearest second.
LocalTime AddDays(LocalTime when, double days);
// A date-time text the system reads (DateTimeText.h); nothing when it does not read.
std::optional<LocalTime> ReadDateTime(std::string_view text);
// Exactly eight date digits, "T", six time digits; nothing otherwise or for a date that does not exist.
std::optional<LocalTime> ReadIsoBasic(std::string_view text);
// "2019-May-03 14:30:00": year, English month abbreviation, day, time.
std::string SimpleText(LocalTime when);
// Now as a local calendar time (by the installed clock).
LocalTime LocalNow();

// The minutes from 1 January 00:00 of the value's year to the value, half a second added toward the
// sign before truncating.
int MinutesIntoYear(LocalTime when);
// Every "%EM(" followed later by ")" replaced by those minutes of `minutesOf`, printed with the one
// integer conversion between the parentheses; a format outside that form leaves the number in plain
// decimal (and one warning in the log).
std::string ReplaceMinuteToken(const std::string& format, LocalTime minutesOf);
// The value through the strftime codes in the classic locale, cut to kMaxFormattedText characters.
std::string FormatDateTime(const std::string& format, LocalTime when);
// TextCase 1 upper-cases, 2 lower-cases, anything else keeps the text.
std::string ApplyTextCase(const std::string& text, int textCase);
// The text of a destination: the minute token from `minutesOf`, then the value formatted and cased.
std::string DestinationText(const std::string& format, LocalTime value, LocalTime minutesOf, int textCase);

}  // namespace button_dates
