/*
 * Converts four margin texts to one page unit, filling a copy of the rectangle that replaces the
 * caller's once all four have parsed.
 */
#include "geometry/MarginTexts.h"

#include "core/base/MathUtil.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/LengthText.h"
#include "geometry/kDgmScale.h"

bool ParseMarginTexts(std::string_view top, std::string_view bottom, std::string_view left, std::string_view right,
                      RECT& rect, int& unit)
{
  const int target = GetUnitTypeSetting() == 1 ? kPageUnitCentimetre : kPageUnitInch;
  // Set before parsing, so the caller receives the target unit even when false is returned.
  unit = target;
  RECT parsed = rect;
  LONG* fields[] = {&parsed.top, &parsed.bottom, &parsed.left, &parsed.right};
  const std::string_view texts[] = {top, bottom, left, right};
  int textUnit = 0;
  for (int i = 0; i < 4; ++i) {
    double value = 0.0;
    if (!ParseLengthWithUnit(texts[i], textUnit, value))
      return false;
    *fields[i] = RoundToInt(kDgmScale::PageUnitRatio(textUnit, target) * value * 1000.0);
  }
  rect = parsed;
  return true;
}
