/*
 * Formats a time in the user's locale, with the seconds cut out of the locale's own time pattern.
 * The pattern is first expanded so that seconds hidden in a shorthand become a visible "%S", then
 * trimmed, and only then given to strftime_l.
 */
#include "core/language/LocaleDateTimeText.h"

#include <array>
#include <cctype>
#include <langinfo.h>
#include <locale.h>

namespace {

bool IsUtf8Continuation(char c)
{
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The conversion shorthands that hide seconds, spelled out.
std::string ExpandShorthands(const std::string& format, const std::string& ampmFormat)
{
  std::string expanded;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A "%" at the very end has no conversion letter and is copied as it is.
    if (format[i] != '%' || i + 1 == format.size()) {
      expanded += format[i];
      continue;
    }
    // Reading both characters at once keeps "%%T" intact: "%%" is copied as a pair, and the "T"
    // after it is plain text.
    const char conversion = format[++i];
    if (conversion == 'T' || conversion == 'X')
      expanded += "%H:%M:%S";
    else if (conversion == 'r')
      expanded += ampmFormat.empty() ? std::string("%I:%M:%S %p") : ampmFormat;
    else
      expanded += std::string{'%', conversion};
  }
  return expanded;
}

std::string Format(const char* format, const std::tm& local, locale_t locale)
{
  std::array<char, 256> buffer{};
  // strftime_l returns 0 when the text does not fit in the buffer, which gives an empty string.
  const std::size_t length = strftime_l(buffer.data(), buffer.size(), format, &local, locale);
  return std::string(buffer.data(), length);
}

}  // namespace

std::string TimeFormatWithoutSeconds(const std::string& format, const std::string& ampmFormat)
{
  std::string result = ExpandShorthands(format, ampmFormat);
  for (std::size_t at = result.find("%S"); at != std::string::npos; at = result.find("%S", at)) {
    if (at > 0 && result[at - 1] == '%') {  // "%%S" is a literal "%S"
      at += 2;
      continue;
    }
    std::size_t begin = at;
    std::size_t end = at + 2;
    // In "%H:%M:%S" the match is at 6, so the cut runs from the colon at 5 up to 8 and leaves
    // "%H:%M". Punctuation directly after a "%" belongs to a conversion and stays.
    if (begin > 0 && std::ispunct(static_cast<unsigned char>(result[begin - 1])) &&
        (begin < 2 || result[begin - 2] != '%')) {
      --begin;
    } else if (end < result.size() && static_cast<unsigned char>(result[end]) >= 0x80) {
      // Takes one whole UTF-8 character: for the three-byte "秒" the end moves from at + 2 to at +
      // 5, so no stray bytes remain.
      ++end;
      while (end < result.size() && IsUtf8Continuation(result[end]))
        ++end;
    }
    result.erase(begin, end - begin);
    at = begin;
  }
  return result;
}

std::string FormatLocaleDateTime(std::time_t time)
{
  std::tm local{};
  if (!localtime_r(&time, &local))
    return {};
  locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (!user)
    user = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  if (!user)
    return {};
  const std::string timeFormat = TimeFormatWithoutSeconds(nl_langinfo_l(T_FMT, user), nl_langinfo_l(T_FMT_AMPM, user));
  const std::string text =
      Format(nl_langinfo_l(D_FMT, user), local, user) + " " + Format(timeFormat.c_str(), local, user);
  // Freed last, because the strings from nl_langinfo_l belong to the locale and Format still needs
  // it.
  freelocale(user);
  return text;
}
