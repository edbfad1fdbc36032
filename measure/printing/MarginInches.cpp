#include "measure/printing/MarginInches.h"

#include "core/settings/LengthText.h"
#include "geometry/kDgmScale.h"

#include <algorithm>

namespace {
constexpr double kMetresPerInch = 0.0254;
}  // namespace

double MarginInches(std::string_view text)
{
  // The parser keeps the unit it was given when the text names none: start from none, so that a
  // text without a unit word counts as one inch.
  int unit = kPageUnitNone;
  double value = 0;
  if (!ParseLengthWithUnit(text, unit, value))
    return 1.0;
  const double inches = unit == kPageUnitCentimetre
                            ? value * kDgmScale::MetersPerPageUnit(kDgmScale::kPageCentimetre) / kMetresPerInch
                            : value;
  return std::max(0.0, inches);
}
