/*
 * Splits a colour tag at its commas and packs the numbers: "255,128,0" gives RGB(255, 128, 0).
 */
#include "generators/slides/ColourTags.h"

#include "generators/base/Conversions.h"
#include "generators/collector/RecordFields.h"

#include <vector>

namespace generators {

std::int32_t TagColour(const std::string& tag)
{
  // Parts after the third are ignored.
  const std::vector<std::string> parts = SplitRecord(tag, ",");
  return RGB(ToInt16(Field(parts, 0)), ToInt16(Field(parts, 1)), ToInt16(Field(parts, 2)));
}

}  // namespace generators
