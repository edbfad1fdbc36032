#pragma once
// Widths and allowances of stripes are 16-bit values computed in doubles.

#include "core/base/MathUtil.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// RoundToInt of the value (NaN gives 0), saturated to the 16-bit range.
inline std::int16_t RoundToShort(double value)
{
  return static_cast<std::int16_t>(std::clamp(RoundToInt(value), int{std::numeric_limits<std::int16_t>::min()},
                                              int{std::numeric_limits<std::int16_t>::max()}));
}
