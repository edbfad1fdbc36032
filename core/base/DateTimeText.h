#pragma once
// Reads the date and time texts that casebooks and forms hold, in the classic locale with English
// month abbreviations, whatever the process locale is:
//   "03-May-2019 14:30:00"   day, month abbreviation, year, time
//   "05/03/2019"             month/day/year (midnight)
//   "05/03/2019 14:30[:05]"  month/day/year and time
//   "14:30"                  a time of day alone (on 30 Dec 1899, the zero date of automation dates)
//   "20190503T143000"        ISO basic
//   "2019-05-03 14:30:00"    ISO extended with a blank
//   "2019-May-03 14:30:00"   year, month abbreviation, day, time
// Surrounding white space is allowed; anything else, or a date that does not exist, does not read.

#include <optional>
#include <string>
#include <string_view>

struct CivilDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

std::optional<CivilDateTime> ParseDateTimeText(std::string_view text);
// "YYYYMMDD-HHMMSS".
std::string FormatCompactTimestamp(const CivilDateTime& when);
