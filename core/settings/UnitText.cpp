/*
 * Parses sizes and world lengths typed with unit words, formats sizes as text, and converts
 * between feet and centimetres. The parsers take the number from LeadingLengthValue and find the
 * unit by searching the upper-cased text for words, which come from string resources except in
 * ParseWorldLengthSimple. World lengths have unit codes of their own: 2 is feet there but inches
 * in PageUnit, so the two sets must not be mixed.
 */
#include "core/settings/UnitText.h"

#include "core/base/GlobalUtil.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "core/settings/LengthText.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {
// Whether any non-empty word of the "|"-separated list occurs in the text.
bool HoldsAnyWord(std::string_view upperText, std::string_view words)
{
  const std::vector<std::string> list = GlobalUtil::SplitString(words, "|");
  return std::any_of(list.begin(), list.end(),
                     [upperText](const std::string& word) { return upperText.find(word) != std::string_view::npos; });
}

// The first (string, unit) whose words occur in the text; 0 when none does.
int FirstMatchingUnit(std::string_view upperText, std::initializer_list<std::pair<UINT, int>> lists)
{
  // The order of the lists decides when a text holds words of several units, since the first match
  // wins.
  for (const auto& [id, unit] : lists)
    if (HoldsAnyWord(upperText, LoadResString(id)))
      return unit;
  return 0;
}

bool IsWhole(double value)
{
  return value == std::trunc(value);
}
}  // namespace

bool ParseSizeWithUnit(std::string_view text, int& unit, double& value)
{
  value = LeadingLengthValue(text);
  // A pixel size keeps its number; callers convert it through the screen's pixels per inch.
  unit =
      FirstMatchingUnit(AsciiUpper(text), {{6630, kPageUnitInch}, {6631, kPageUnitCentimetre}, {6632, kPageUnitPixel}});
  // The unit is overwritten in any case, so callers need not clear it first as they do for
  // ParseLengthWithUnit.
  return unit != 0;
}

bool ParseWorldLength(std::string_view text, int& unit, double& value)
{
  value = LeadingLengthValue(text);
  // Feet first: "5 FT 2 IN" holds both words and is a length in feet.
  unit = FirstMatchingUnit(AsciiUpper(text), {{6641, 2}, {6642, 4}, {6644, 5}, {6645, 3}, {6647, 1}});
  // For this code any number typed in the text is discarded.
  if (unit == 1)
    value = 1.0;
  return unit != 0;
}

bool ParseWorldLengthSimple(std::string_view text, int& unit, double& value)
{
  value = LeadingLengthValue(text);
  const std::string upper = AsciiUpper(text);
  unit = 0;
  // Metres must be tested last, because "M" also occurs in "CM" and "CENTIMETER" and would claim
  // those texts.
  if (HoldsAnyWord(upper, "IN|\""))
    unit = 4;
  else if (HoldsAnyWord(upper, "CM|CENTIMETER"))
    unit = 5;
  else if (HoldsAnyWord(upper, "FT|FOOT"))
    unit = 2;
  else if (HoldsAnyWord(upper, "M|METER"))
    unit = 3;
  return unit != 0;
}

std::string FormatInches(double inches)
{
  // A whole number is followed by two blanks and any other by one: 8 gives "8  " and 8.5 gives
  // "8.5 ".
  const std::string number = IsWhole(inches) ? std::to_string(RoundToInt(inches)) + "  " : FormatFixed(inches, 1) + " ";
  return number + LoadResString(6635);
}

std::string FormatWithUnit(int unitKind, double value)
{
  // Whole 8 inches gives "8  IN" and 8.5 gives "8.5 IN". Pixels are rounded and get no unit word,
  // so 12.4 becomes "12 ".
  std::string text =
      IsWhole(value) || unitKind == kPageUnitPixel ? std::to_string(RoundToInt(value)) + " " : FormatFixed(value, 1);
  if (unitKind == kPageUnitInch)
    text += " IN";
  else if (unitKind == kPageUnitCentimetre)
    text += " CM";
  return text;
}

double CmToFeet(int centimetres)
{
  return centimetres / 30.48;
}

double RoundCmToFeet(int centimetres, int decimals)
{
  // Rounds by formatting and reading back: 100 cm is 3.2808 feet, which one decimal turns into
  // 3.3.
  return AtofClassic(FormatFixed(CmToFeet(centimetres), decimals));
}

int FeetToCmInt(double feet)
{
  // Goes through inches: 5.5 feet is 66 inches or 167.64 cm, rounded to 168.
  return RoundToInt(feet * 12.0 * 2.54);
}

bool LoadStringFirstLine(UINT id, std::string& text)
{
  // The cut to 255 characters comes before the search for a line end. The caller's text is
  // replaced even when the result is false.
  text = LoadResString(id).substr(0, 255);
  text = text.substr(0, text.find('\n'));
  return !text.empty();
}
