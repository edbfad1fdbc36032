#include "exchange/dxf/DxfCoordinateDivisor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLogicalMin = -2147483648.0;
constexpr double kLogicalMax = 2147483647.0;

}  // namespace

double DxfCoordinateDivisor(const std::vector<CDxfPair>& pairs, std::size_t first, std::size_t last)
{
  double x = 0.0;
  double y = 0.0;
  double factor = 1.0;
  for (std::size_t index = first; index <= last && index < pairs.size(); ++index) {
    const CDxfPair& pair = pairs[index];
    if (pair.GetCode() == 10) {
      x = pair.GetDouble();
      factor = pair.UnitFactor();
    } else if (pair.GetCode() == 20) {
      y = pair.GetDouble();
    }
  }
  // The signed larger of the two: a far negative coordinate is left to the range guard.
  const double m = std::max(x, y);
  const double logical = factor * m;
  if (logical >= kLogicalMin && logical <= kLogicalMax)
    return 1.0;
  // The smallest d of at least 2 with |m| f / d within range; a value that is no number or infinite
  // gives a divisor the range guard then refuses.
  const double magnitude = std::fabs(m) * factor;
  double divisor = std::max(2.0, std::ceil(magnitude / kLogicalMax));
  // The quotient's rounding may leave one step short.
  if (magnitude / divisor > kLogicalMax)
    divisor += 1.0;
  return divisor;
}
