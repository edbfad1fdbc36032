/*
 * Keeps the added-slide counter in the collector and derives the data slide number from it, so
 * every added slide must be counted for the number to hold.
 */
#include "generators/slides/DuplicateCount.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"
#include "generators/collector/FormItemInfoCls.h"

#include <cstdint>
#include <limits>

namespace generators {

void AddDuplicate(FormItemInfoCls& collector)
{
  const std::int16_t count = collector.GetNumOfDuplicates();
  if (count == std::numeric_limits<std::int16_t>::max())
    throw GeneratorError(kOverflow, "Overflow");
  collector.SetNumOfDuplicates(static_cast<std::int16_t>(count + 1));
}

std::int16_t DataSlideNumber(Presentation& presentation, const FormItemInfoCls& collector)
{
  // Computed as int and checked before narrowing: 12 slides with 3 added ones give 9.
  const int number = presentation.Slides().Count() - collector.GetNumOfDuplicates();
  if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max())
    throw GeneratorError(kOverflow, "Overflow");
  return static_cast<std::int16_t>(number);
}

}  // namespace generators
