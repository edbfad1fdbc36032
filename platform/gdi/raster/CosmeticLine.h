#pragma once
// The pixels of one-pixel-wide (cosmetic) lines as a raster display lights them: a diamond one pixel
// across slides along the line and lights every pixel centre it covers, the first pixel in and the
// last pixel out, so lines drawn end to end light each joint once. That is one pixel per step
// along the major axis; where the line passes exactly halfway between two pixels, the one with the
// smaller coordinate on the minor axis is lit. Styled lines advance their rhythm by one per pixel.

#include "afx/WinRecords.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace cosmetic_line {

// The steps of the line from `from` to `to`: one per pixel along its major axis.
inline std::int64_t Steps(POINT from, POINT to)
{
  const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
  const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
  return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
}

// Calls visit(x, y) for the steps first to end - 1 of the line.
template <typename Visit>
void WalkSteps(POINT from, POINT to, std::int64_t first, std::int64_t end, Visit&& visit)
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
    for (std::int64_t i = first; i < end; ++i)
      visit(static_cast<int>(from.x + (dx < 0 ? -i : i)),
            static_cast<int>(from.y + floorDiv(2 * i * dy + adx - 1, 2 * adx)));
  } else {
    // The same along y for steep lines.
    for (std::int64_t i = first; i < end; ++i)
      visit(static_cast<int>(from.x + floorDiv(2 * i * dx + ady - 1, 2 * ady)),
            static_cast<int>(from.y + (dy < 0 ? -i : i)));
  }
}

}  // namespace cosmetic_line

// Calls visit(x, y) for each pixel of the line from `from` to `to`, in drawing order; nothing for a
// line of zero length.
template <typename Visit>
void WalkCosmeticLine(POINT from, POINT to, Visit&& visit)
{
  cosmetic_line::WalkSteps(from, to, 0, cosmetic_line::Steps(from, to), visit);
}

// WalkCosmeticLine over the steps whose coordinate along the line's major axis lies within the
// area's span of that axis (left to right - 1 for a flat line, top to bottom - 1 for a steep one),
// so a line reaching far outside the area costs no more than the area's width or height. skip(n) is
// told of the steps passed over before and after them, so that a rhythm keeps its phase.
template <typename Visit, typename Skip>
void WalkCosmeticLineWithin(POINT from, POINT to, const RECT& area, Visit&& visit, Skip&& skip)
{
  const std::int64_t steps = cosmetic_line::Steps(from, to);
  const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
  const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
  const bool flat = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  // Step i lies at start + i * direction along the major axis.
  const std::int64_t start = flat ? from.x : from.y;
  const std::int64_t direction = (flat ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t low = flat ? area.left : area.top;
  const std::int64_t high = (flat ? area.right : area.bottom) - 1;
  // The steps whose coordinate lies in [low, high], within [0, steps).
  const std::int64_t firstInside = direction > 0 ? low - start : start - high;
  const std::int64_t lastInside = direction > 0 ? high - start : start - low;
  const std::int64_t first = std::clamp<std::int64_t>(firstInside, 0, steps);
  const std::int64_t end = std::clamp<std::int64_t>(lastInside + 1, first, steps);
  skip(first);
  cosmetic_line::WalkSteps(from, to, first, end, visit);
  skip(steps - end);
}

// The on/off rhythm of a styled cosmetic line, in pixels, advanced one pixel at a time from the
// start of a drawing call.
class LineRhythm {
public:
  // An empty rhythm (or one whose lengths are all zero) is solid.
  explicit LineRhythm(std::span<const int> lengths);

  // Whether the current pixel is in a dash (rather than a gap); then moves to the next pixel.
  bool Next();
  // Moves on by that many pixels.
  void Skip(std::int64_t pixels);

private:
  std::vector<int> lengths_;
  int total_ = 0;
  int position_ = 0;
};
