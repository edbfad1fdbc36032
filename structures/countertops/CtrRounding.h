#pragma once
// The rounding the countertop takes for section lengths, degrees and setbacks: to the nearest
// integer with halves away from zero (the shared RoundToInt keeps halves toward zero). NaN gives 0;
// values beyond the 32-bit range saturate.

#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t RoundHalfAwayFromZero(double value)
{
  if (std::isnan(value))
    return 0;
  const double rounded = std::round(value);
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}
