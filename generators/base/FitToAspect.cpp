#include "generators/base/FitToAspect.h"

#include "com/variants/RoundHalfEven.h"

namespace generators {

void FitToAspect(std::int32_t& left, std::int32_t& top, std::int32_t& width, std::int32_t& height, double aspect)
{
  if (width <= 0 || height <= 0)
    return;
  // The box's own aspect, in double precision so that no side is cut before the comparison.
  const double ratio = static_cast<double>(width) / height;
  if (ratio > aspect) {
    // Too wide: the width the height allows, and the left moved by half of what is taken off.
    const auto fitted = static_cast<std::int32_t>(RoundHalfEven(height * aspect));
    left = static_cast<std::int32_t>(RoundHalfEven(left + (static_cast<double>(width) - fitted) / 2.0));
    width = fitted;
  } else if (ratio < aspect) {
    // Too tall: the height the width allows, and the top moved by half of what is taken off.
    const auto fitted = static_cast<std::int32_t>(RoundHalfEven(width / aspect));
    top = static_cast<std::int32_t>(RoundHalfEven(top + (static_cast<double>(height) - fitted) / 2.0));
    height = fitted;
  }
}

}  // namespace generators
