/*
 * Turns the installed clock's current time into text, either by a caller's pattern in the user's
 * locale or as a fixed pair of XML stamps.
 */
#include "casebook/document/LocalTimeText.h"

#include "core/seams/module/UtcClock.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

std::string FormatLocalTime(const std::string& pattern)
{
  const std::time_t now = std::chrono::system_clock::to_time_t(UtcNow());
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream text;
  try {
    // The locale constructor throws when the environment names a locale that is not installed; the
    // classic one then stands in.
    text.imbue(std::locale(""));
  } catch (const std::runtime_error&) {
    text.imbue(std::locale::classic());
  }
  text << std::put_time(&local, pattern.c_str());
  return text.str();
}

XmlTimestamps CurrentXmlTimestamps()
{
  // The clock is read once, so both stamps describe the same second.
  const std::time_t now = std::chrono::system_clock::to_time_t(UtcNow());
  std::tm local{};
  std::tm utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  const auto format = [](const std::tm& time, const char* pattern) {
    // The longer of the two patterns yields 20 characters, well within the buffer.
    char text[64] = {};
    std::strftime(text, sizeof text, pattern, &time);
    return std::string(text);
  };
  return {format(local, "%Y-%m-%dT%H:%M:%S"), format(utc, "%Y-%m-%dT%H:%M:%SZ")};
}
