#pragma once
// What the shapes made of copies along a path share: the bound on how many copies one layout
// places, the pre-test of a hit against the copies' grown bounds, and the extreme edge of the
// copies over an x range.

#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cmath>
#include <cstdint>

// The most copies a spacing lays along a path: a stored spacing of one unit on a long path would
// otherwise ask for billions.
inline constexpr std::int64_t kMostCopiesAlongPath = 10000;

// Whether the point lies outside the bounds grown by `reach` rounded up on every side, in 64 bits
// so that a rectangle at the world's end cannot wrap.
inline bool OutsideGrownBounds(const SRect& bounds, const SPoint& point, double reach)
{
  const std::int64_t grow = static_cast<std::int64_t>(std::ceil(std::fmin(reach, 4294967296.0)));
  return point.x < bounds.left - grow || point.x > bounds.right + grow || point.y < bounds.bottom - grow ||
         point.y > bounds.top + grow;
}

// Folds `pick` (the bounds and the value kept so far, null for the first) over the copies whose
// bounds (`boundsOf`) overlap the open interval from x0 to x1; false when none does.
template <class Range, class BoundsOf, class Pick>
bool ExtremeInRange(const Range& copies, BoundsOf boundsOf, std::int32_t x0, std::int32_t x1, std::int32_t& value,
                    Pick pick)
{
  bool found = false;
  for (const auto& copy : copies) {
    const SRect bounds = boundsOf(*copy);
    if (bounds.right > x0 && bounds.left < x1) {
      value = pick(bounds, found ? &value : nullptr);
      found = true;
    }
  }
  return found;
}
