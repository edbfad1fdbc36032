/*
 * Tracks a styled line's place in its repeating dash and gap lengths; Next and Skip share one
 * position, wrapped at the total.
 */
#include "gdi/raster/CosmeticLine.h"

#include <numeric>

LineRhythm::LineRhythm(std::span<const int> lengths)
    : lengths_(lengths.begin(), lengths.end()), total_(std::accumulate(lengths.begin(), lengths.end(), 0))
{}

bool LineRhythm::Next()
{
  if (total_ <= 0)
    return true;
  // Even entries are dashes, odd ones gaps.
  int at = position_;
  std::size_t entry = 0;
  // Lengths 3 and 2 at position 4 leave 1 in entry 1, a gap.
  while (at >= lengths_[entry]) {
    at -= lengths_[entry];
    ++entry;
  }
  position_ = (position_ + 1) % total_;
  return entry % 2 == 0;
}

void LineRhythm::Skip(std::int64_t pixels)
{
  if (total_ > 0)
    position_ = static_cast<int>((position_ + pixels % total_) % total_);
}
