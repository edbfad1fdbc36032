#pragma once
// The pixels of one-pixel-wide (cosmetic) lines as a raster display lights them: a diamond one pixel
// across slides along the line and lights every pixel centre it covers, the first pixel in and the
// last pixel out, so lines drawn end to end light each joint once. That is one pixel per step
// along the major axis; where the line passes exactly halfway between two pixels, the one with the
// smaller coordinate on the minor axis is lit. Styled lines advance their rhythm by one per pixel.

#include "afx/WinRecords.h"

#include <cstdint>
#include <span>
#include <vector>

// Calls visit(x, y) for each pixel of the line from `from` to `to`, in drawing order; nothing for a
// line of zero length.
template <typename Visit>
void WalkCosmeticLine(POINT from, POINT to, Visit&& visit)
{
  const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
  const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  // floor(a / b) for b > 0, whatever the sign of a.
  auto floorDiv = [](std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  if (adx >= ady) {
    // Step i is at x0 ± i; the exact minor coordinate there is y0 + i * dy / adx, and the lit pixel
    // is the nearest one with halves going down: floor((2 i dy + adx - 1) / (2 adx)) in integers.
    for (std::int64_t i = 0; i < adx; ++i)
      visit(static_cast<int>(from.x + (dx < 0 ? -i : i)),
            static_cast<int>(from.y + floorDiv(2 * i * dy + adx - 1, 2 * adx)));
  } else {
    // The same along y for steep lines.
    for (std::int64_t i = 0; i < ady; ++i)
      visit(static_cast<int>(from.x + floorDiv(2 * i * dx + ady - 1, 2 * ady)),
            static_cast<int>(from.y + (dy < 0 ? -i : i)));
  }
}

// The on/off rhythm of a styled cosmetic line, in pixels, advanced one pixel at a time from the
// start of a drawing call.
class LineRhythm {
public:
  // An empty rhythm (or one whose lengths are all zero) is solid.
  explicit LineRhythm(std::span<const int> lengths);

  // Whether the current pixel is in a dash (rather than a gap); then moves to the next pixel.
  bool Next();

private:
  std::vector<int> lengths_;
  int total_ = 0;
  int position_ = 0;
};
