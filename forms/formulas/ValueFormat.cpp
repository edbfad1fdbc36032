/*
 * Splits a format into the text before its number conversion, the conversion and the text after
 * it, then joins them again around the converted number. Only the checked conversion reaches
 * snprintf, with an argument of the type its letter needs; the surrounding text is simply
 * concatenated. Both public functions take this path, and the integer one also refuses floating
 * letters.
 */
#include "forms/formulas/ValueFormat.h"

#include "core/base/Log.h"
#include "core/base/StringHelpers.h"

#include <array>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <string_view>

namespace {
struct Conversion {
  std::string spec;  // "%" flags width precision, without the letter
  char letter = 0;
};

// Up to two digits at `at`, which moves past them; false for three or more.
bool SkipShortNumber(std::string_view format, std::size_t& at)
{
  std::size_t digits = 0;
  while (at < format.size() && std::isdigit(static_cast<unsigned char>(format[at]))) {
    ++at;
    ++digits;
  }
  // No digits at all is accepted too, since width and precision are optional.
  return digits <= 2;
}

// The literal text around the one conversion, with "%%" read as "%".
bool ParseFormat(std::string_view format, std::string& prefix, Conversion& conversion, std::string& suffix)
{
  bool found = false;
  for (std::size_t at = 0; at < format.size();) {
    std::string& literal = found ? suffix : prefix;
    if (format[at] != '%') {
      literal += format[at++];
      continue;
    }
    // Tested before the check for a second conversion, so a percent sign may follow the number:
    // "%d%%" with "50" gives "50%".
    if (at + 1 < format.size() && format[at + 1] == '%') {
      literal += '%';
      at += 2;
      continue;
    }
    // Convert passes a single argument, so a second conversion would read one that is not there.
    if (found)
      return false;
    const std::size_t begin = at++;
    while (at < format.size() && std::string_view("-+ #0").find(format[at]) != std::string_view::npos)
      ++at;
    if (!SkipShortNumber(format, at))
      return false;
    if (at < format.size() && format[at] == '.') {
      ++at;
      if (!SkipShortNumber(format, at))
        return false;
    }
    // Whatever is not a listed letter ends up here, so "%s", "%n", "%*d" and length modifiers as
    // in "%ld" are refused.
    if (at >= format.size() || std::string_view("diouxXfFeEgG").find(format[at]) == std::string_view::npos)
      return false;
    // For "%5.2f kg" the spec is "%5.2", the letter 'f', and " kg" collects in the suffix.
    conversion.spec = std::string(format.substr(begin, at - begin));
    conversion.letter = format[at++];
    found = true;
  }
  // A format of literal text alone, or an empty one, is refused as well.
  return found;
}

std::string Convert(const Conversion& conversion, const std::string& value)
{
  // Widths and precisions of two digits keep every conversion well inside this buffer.
  std::array<char, 512> buffer{};
  const bool integer = std::string_view("diouxX").find(conversion.letter) != std::string_view::npos;
  if (integer) {
    const std::string spec = conversion.spec + conversion.letter;
    const int number = AtoiClamped(value);
    // The letters o, u, x and X require an unsigned argument, so a negative number wraps: "-1"
    // with "%x" gives "ffffffff".
    if (conversion.letter == 'd' || conversion.letter == 'i')
      std::snprintf(buffer.data(), buffer.size(), spec.c_str(), number);
    else
      std::snprintf(buffer.data(), buffer.size(), spec.c_str(), static_cast<unsigned>(number));
    return buffer.data();
  }
  const std::string spec = conversion.spec + conversion.letter;
  // The longest case is a negative number near 1.8e308 with "%.99f": a sign, 309 digits, the point
  // and 99 decimals make 410 characters.
  std::snprintf(buffer.data(), buffer.size(), spec.c_str(), AtofClassic(value));
  // Numbers are written with a point whatever the process locale says.
  std::string text = buffer.data();
  // snprintf follows the locale, so "3,50" becomes "3.50" here. This happens before prefix and
  // suffix are joined on, so commas in the format's own text survive.
  const char point = *std::localeconv()->decimal_point;
  if (point != '.')
    for (char& c : text)
      if (c == point)
        c = '.';
  return text;
}
}  // namespace

std::optional<std::string> FormatItemValue(const std::string& format, const std::string& value)
{
  std::string prefix;
  std::string suffix;
  Conversion conversion;
  if (!ParseFormat(format, prefix, conversion, suffix)) {
    QLOG(kLogWarning) << "Format \"" << format << "\" is not one number conversion; the value stays unformatted";
    return std::nullopt;
  }
  return prefix + Convert(conversion, value) + suffix;
}

std::optional<std::string> FormatItemInteger(const std::string& format, int value)
{
  std::string prefix;
  std::string suffix;
  Conversion conversion;
  if (!ParseFormat(format, prefix, conversion, suffix) ||
      std::string_view("diouxX").find(conversion.letter) == std::string_view::npos)
  {
    QLOG(kLogWarning) << "Format \"" << format << "\" is not one integer conversion; the number stays unformatted";
    return std::nullopt;
  }
  // The number goes through text so that Convert can serve both functions.
  return prefix + Convert(conversion, std::to_string(value)) + suffix;
}
