#include "generators/slides/LowestShape.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"

#include <limits>

namespace generators {
namespace {

// Points as a whole 16-bit number, halves to the even neighbour.
std::int16_t WholePoints(double points)
{
  const double rounded = RoundHalfEven(points);
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
    throw GeneratorError(kOverflow, "Overflow");
  return static_cast<std::int16_t>(rounded);
}

}  // namespace

void LowestShape::Consider(const Shape& shape)
{
  // The top is compared as the object model holds it, in single precision.
  const double shapeTop = shape.Top();
  if (static_cast<float>(shapeTop) <= static_cast<float>(top))
    return;
  top = WholePoints(shapeTop);
  height = WholePoints(shape.Height());
}

}  // namespace generators
