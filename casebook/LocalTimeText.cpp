/*
 * Formats the current moment by reading the clock once, converting it to local time and streaming
 * it through put_time.
 */
#include "casebook/LocalTimeText.h"

#include "core/seams/UtcClock.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

std::string FormatLocalTime(const std::string& pattern)
{
  const UtcClock clock = g_utcClock.Get();
  const std::time_t now = std::chrono::system_clock::to_time_t(clock ? clock() : std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream text;
  try {
    // An environment locale that is not installed throws here; the classic locale then keeps the
    // text available.
    text.imbue(std::locale(""));
  } catch (const std::runtime_error&) {
    text.imbue(std::locale::classic());
  }
  text << std::put_time(&local, pattern.c_str());
  return text.str();
}
