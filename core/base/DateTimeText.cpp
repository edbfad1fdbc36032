/*
 * Turns a date or time text into calendar fields by trying a fixed list of patterns in turn, and
 * writes such fields back as a compact stamp. ParseDateTimeText trims the text and hands it to
 * ReadForm with one pattern after another; ReadForm walks the pattern and a position in the text
 * together, using small readers that move that position on. The first pattern that uses up the
 * whole text and gives an existing date wins. Nothing is kept between calls.
 */
#include "core/base/DateTimeText.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace {
// The forms in the order they are tried. Y four digits, m and d one or two, b an English month
// abbreviation, H one or two, M and S two; every other character stands for itself.
constexpr std::array<std::string_view, 8> kForms{
    "d-b-Y H:M:S", "m/d/Y H:M:S", "m/d/Y H:M", "m/d/Y", "H:M", "YmdTHMS", "Y-m-d H:M:S", "Y-b-d H:M:S",
};

// Lower case and in calendar order: ReadMonthName lowers only the letters of the text, and takes
// the index plus one as the month.
constexpr std::array<std::string_view, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                   "jul", "aug", "sep", "oct", "nov", "dec"};

// Reads between `least` and `most` digits at `at`; with fixed-width fields (ISO basic) `most` digits.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t least, std::size_t most, int& value)
{
  value = 0;
  std::size_t digits = 0;
  // Stopping at `most` digits is what splits "20190503" into 2019, 05 and 03, where no separator
  // ends a field.
  while (digits < most && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++digits;
  }
  return digits >= least;
}

bool ReadMonthName(std::string_view text, std::size_t& at, int& month)
{
  if (at + 3 > text.size())
    return false;
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < 3; ++k)
      same = same && std::tolower(static_cast<unsigned char>(text[at + k])) == kMonths[i][k];
    if (same) {
      month = static_cast<int>(i) + 1;
      at += 3;
      return true;
    }
  }
  return false;
}

bool IsLeapYear(int year)
{
  // 2000 is a leap year, 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool Exists(const CivilDateTime& when)
{
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes kDays. The readers accept digits only, so no field
  // is negative and the time fields need just an upper bound.
  if (when.month < 1 || when.month > 12 || when.day < 1)
    return false;
  const int days = kDays[when.month - 1] + (when.month == 2 && IsLeapYear(when.year) ? 1 : 0);
  return when.day <= days && when.hour <= 23 && when.minute <= 59 && when.second <= 59;
}

std::optional<CivilDateTime> ReadForm(std::string_view text, std::string_view form)
{
  // ISO basic has no separators between its fields, so every field takes its full width.
  const bool fixedWidth = form.find('T') != std::string_view::npos;
  CivilDateTime when;
  // This form reads no date, and the default month and day of 0 would fail in Exists.
  if (form == "H:M") {
    when.year = 1899;
    when.month = 12;
    when.day = 30;
  }
  std::size_t at = 0;
  for (const char field : form) {
    bool ok = true;
    switch (field) {
    case 'Y':
      ok = ReadNumber(text, at, 4, 4, when.year);
      break;
    case 'm':
      ok = ReadNumber(text, at, fixedWidth ? 2 : 1, 2, when.month);
      break;
    case 'd':
      ok = ReadNumber(text, at, fixedWidth ? 2 : 1, 2, when.day);
      break;
    case 'b':
      ok = ReadMonthName(text, at, when.month);
      break;
    case 'H':
      ok = ReadNumber(text, at, fixedWidth ? 2 : 1, 2, when.hour);
      break;
    case 'M':
      ok = ReadNumber(text, at, 2, 2, when.minute);
      break;
    case 'S':
      ok = ReadNumber(text, at, 2, 2, when.second);
      break;
    default:
      ok = at < text.size() && text[at] == field;
      at += ok ? 1 : 0;
      break;
    }
    if (!ok)
      return std::nullopt;
  }
  // A form must use up the text: "05/03/2019 x" fits "m/d/Y" as far as the blank and is still
  // refused.
  if (at != text.size() || !Exists(when))
    return std::nullopt;
  return when;
}
}  // namespace

std::optional<CivilDateTime> ParseDateTimeText(std::string_view text)
{
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
    text.remove_suffix(1);
  for (const std::string_view form : kForms)
    if (const std::optional<CivilDateTime> when = ReadForm(text, form))
      return when;
  return std::nullopt;
}

std::string FormatCompactTimestamp(const CivilDateTime& when)
{
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%04d%02d%02d-%02d%02d%02d", when.year, when.month, when.day, when.hour,
                when.minute, when.second);
  return buffer.data();
}
