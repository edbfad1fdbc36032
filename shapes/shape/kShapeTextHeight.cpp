// The text height of a shape's text style from a setting text such as "18 in" or "10 pts".

#include "core/base/MathUtil.h"
#include "core/settings/CachedSettingQueries.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
constexpr int kLargestPointSize = 72;
// Font heights at or below 0 are twentieths of a point.
constexpr double kTwentiethsPerPoint = 20.0;
}  // namespace

// The style is changed only by the SetFont at the end, so each failure leaves the old height in
// place. A shape without a text component fails too; none is created here.
bool kShape::Exec_SetTextHeightText(const std::string& text, const kDgmScale& scale)
{
  ksText* component = m_style.Qry_Text();
  if (component == nullptr)
    return false;
  LOGFONT font;
  if (!component->Qry_Font(font))
    InitDefaultLogFont(font);
  const kDgmScale::UnitWords words = kDgmScale::TypedUnitWords();
  const std::int32_t unit = kDgmScale::FindUnitKeyword(text, words);
  if (unit == 0) {
    // A number without a unit is taken as whole points from 1 to 72: "12" gives -240. Text without
    // a leading number reads as 0 and is refused.
    const int points = std::atoi(text.c_str());
    if (points < 1 || points > kLargestPointSize)
      return false;
    font.lfHeight = static_cast<LONG>(-kTwentiethsPerPoint * points);
  } else if (unit == kDgmScale::kPoint) {
    std::string display;
    std::string plain;
    if (!scale.StepPointSizeText(0, text, display, plain, kLargestPointSize, words.pointWords))
      return false;
    // Fractions survive to a twentieth: 10.5 points give -210. The sign marks the value as
    // twentieths of a point.
    font.lfHeight = -std::abs(RoundToInt(kTwentiethsPerPoint * std::atof(plain.c_str())));
  } else {
    const std::int32_t defaultUnit = GetUnitTypeSetting() == 1 ? kDgmScale::kCentimetre : kDgmScale::kInch;
    kDgmScale::ParsedLength length;
    if (!scale.ParseLength(0, text, defaultUnit, length, false, words))
      return false;
    // Lengths are kept as positive logical units. At least 1, because 0 would count as a point
    // height.
    font.lfHeight = std::max(length.logical, 1);
  }
  component->SetFont(font);
  return true;
}
