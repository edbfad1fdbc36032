/*
 * Reads the number and the unit word of a length text independently of each other, the number from
 * the text's start and the unit from anywhere in it.
 */
#include "core/settings/LengthText.h"

#include "core/base/GlobalUtil.h"

#include <charconv>
#include <cmath>
#include <string>

double LeadingLengthValue(std::string_view text)
{
  // Takes the unit word off "8.5in" to leave "8.5"; "5 FT 2 IN" becomes "5 FT 2", of which
  // from_chars reads just the 5.
  while (!text.empty() && !(text.back() >= '0' && text.back() <= '9'))
    text.remove_suffix(1);
  if (text.empty())
    return 1.0;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  // from_chars accepts a minus sign but neither leading blanks nor a plus sign, so both are
  // removed beforehand.
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  double value = 0.0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // "inf" and "nan" read as numbers but are no length: like a text that starts with no number.
  if (result.ec != std::errc() || !std::isfinite(value))
    return 0.0;
  return std::fabs(value);
}

bool ParseLengthWithUnit(std::string_view text, int& unit, double& value)
{
  value = LeadingLengthValue(text);
  const std::string upper = GlobalUtil::ToUpperCopy(text);
  if (upper.find("IN") != std::string::npos || upper.find('"') != std::string::npos)
    unit = kPageUnitInch;
  else if (upper.find("CM") != std::string::npos || upper.find("CENTIMETER") != std::string::npos)
    unit = kPageUnitCentimetre;
  return unit != kPageUnitNone;
}
