#pragma once
// The lowest shape of a slide as the slide steps find it before filling: a table continued onto further
// slides may use the room down to it.

#include <cstdint>

namespace generators {

class Shape;

// The greatest top among the shapes considered and that shape's height, each in whole points (halves to
// the even neighbour) as 16-bit numbers; both start at 0, so a shape whose top is 0 or less is never
// taken, and a later shape replaces the current one only when its top is strictly greater.
struct LowestShape {
  std::int16_t top = 0;
  std::int16_t height = 0;

  // Takes the shape's top and height when it lies lower; a measure past 16 bits fails with kOverflow
  // (GeneratorError).
  void Consider(const Shape& shape);
};

}  // namespace generators
