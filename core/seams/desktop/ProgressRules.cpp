#include "core/seams/desktop/ProgressRules.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

DWORD ProgressTickNow()
{
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  // Only the low 32 bits count: the rule subtracts ticks in unsigned 32-bit arithmetic.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

bool ProgressIsSlow(DWORD startTick, DWORD delay, DWORD nowTick, int position, int total, bool force)
{
  if (force)
    return true;
  // Unsigned subtraction keeps the elapsed time right across a wrap of the tick counter.
  const DWORD elapsed = static_cast<DWORD>(nowTick - startTick);
  if (elapsed <= delay)
    return false;
  // An operation already half done finishes before the dialog would be worth reading.
  return position < total / 2;
}

std::optional<std::string> ProgressPercentText(int position, int lower, int upper)
{
  if (position == 0)
    return std::nullopt;
  // An empty range has no share to show; dividing by it would fault.
  int percent = 0;
  if (upper != lower) {
    // 64-bit intermediates: the bounds are full ints and the product by 100 may not fit in 32 bits.
    const std::int64_t share = (static_cast<std::int64_t>(position) - lower) * 100;
    percent = static_cast<int>(share / (static_cast<std::int64_t>(upper) - lower));
  }
  // Past the range the text wraps round (with the dividend's sign) and only exactly 100 stays 100.
  if (percent != 100)
    percent %= 100;
  char text[16];
  std::snprintf(text, sizeof text, "%d%c", percent, '%');
  return std::string(text);
}
