#include "generators/slides/DuplicateCount.h"

#include "generators/base/GeneratorError.h"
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

}  // namespace generators
