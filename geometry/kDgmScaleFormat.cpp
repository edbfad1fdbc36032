// Length texts of the diagram scale: formatting.
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {
constexpr int kUnitTypeMetric = 1;
constexpr int kUnitTypeDecimalFeet = 2;

// A unit mark from the library, with a blank in front when it starts with a letter.
std::string Mark(UINT id)
{
  // A mark such as "ft" becomes " ft", while an apostrophe stays tight against the number. The
  // cast is needed because isalpha is undefined for negative char values.
  std::string mark = LoadResString(id);
  if (!mark.empty() && std::isalpha(static_cast<unsigned char>(mark[0])))
    mark.insert(0, " ");
  return mark;
}

bool OnlyZerosAndPoints(const std::string& text)
{
  // Also true for an empty text.
  return text.find_first_not_of("0.") == std::string::npos;
}

// Trailing zeros and then a trailing point removed, only from a text that has a point.
std::string TrimDecimals(std::string text)
{
  // Without this test "100" would be cut to "1". With a point, "2.50" becomes "2.5" and "3.00"
  // becomes "3".
  if (text.find('.') == std::string::npos)
    return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.')
    text.pop_back();
  return text;
}

int Precision(int precision)
{
  // Keeps `precision - 1` a valid index into the three tolerances of FormatWorldValue.
  return precision < 1 ? 1 : precision > 3 ? 3 : precision;
}
}  // namespace

std::string kDgmScale::FormatWorldValue(double world, bool metric, bool withUnits, int precision) const
{
  precision = Precision(precision);
  // The value in metres or feet. The magnitude decides the layout and the sign is put back when
  // the text is built.
  const double r = world * UnitRatio(m_worldUnit, metric ? kMetre : kFoot);
  const double x = std::fabs(r);
  const int sign = r < 0 ? -1 : 1;

  if (metric) {
    const double cm = (x - std::floor(x)) * 100.0;
    const int n = RoundToInt(cm);
    // Below one centimetre whole centimetres would round small lengths away, so one decimal is
    // allowed.
    if (precision == 1 && x < 0.01)
      precision = 2;
    if (x < 1.0 && withUnits) {
      const double tolerance[] = {0.5, 0.05, 0.005};
      // Two logical units expressed in centimetres. A deviation from the whole number smaller than
      // this is taken as the drawing's own coarseness: at 100 units per metre the limit is 2, so
      // 0.253 m is written as 25 centimetres.
      const double twoLogical = LogicalToWorld(2) * UnitRatio(m_worldUnit, kCentimetre);
      std::string text;
      if (std::max(twoLogical, tolerance[precision - 1]) > std::fabs(n - cm)) {
        if (n >= 1 && n <= 99)
          text = std::to_string(n * sign);
      } else if (precision == 1)
        text = std::to_string(n * sign);
      else
        text = FormatFixed(cm * sign, precision == 2 ? 1 : 2);
      // A count of 0 or 100 can leave the text empty and falls through to metres: 0.996 m rounds
      // to 100 centimetres and is written as 1 metre.
      if (!text.empty() && !OnlyZerosAndPoints(text))
        return text + " " + LoadResString(6651);
    }
    std::string text = TrimDecimals(FormatFixed(r, precision + 1));
    if (withUnits)
      text += " " + LoadResString(6650);
    return text;
  }

  const std::string footMark = Mark(6653);
  if (GetUnitTypeSetting() == kUnitTypeDecimalFeet) {
    std::string text = TrimDecimals(FormatFixed(r, precision));
    return withUnits ? text + footMark : text;
  }

  const double inches = (x - std::floor(x)) * 12.0;
  const int n = RoundToInt(inches);
  // Under one foot the inches are all there is to show, so they may get a decimal.
  if (precision == 1 && x < 1.0)
    precision = 2;
  std::string inchText;
  if (precision == 1) {
    if (n >= 1 && n <= 11)
      inchText = std::to_string(n);
  } else {
    const double tolerance = precision == 2 ? 0.067 : 0.0067;
    const double twoLogical = LogicalToWorld(2) * UnitRatio(m_worldUnit, kInch);
    // The same rule as for centimetres, now in inches: close enough to a whole number drops the
    // decimals. 0 and 12 leave the text empty for the feet to absorb.
    if (std::max(twoLogical, tolerance) > std::fabs(n - inches)) {
      if (n >= 1 && n <= 11)
        inchText = std::to_string(n);
    } else
      inchText = FormatFixed(inches, precision == 2 ? 1 : 2);
  }
  if (OnlyZerosAndPoints(inchText))
    inchText.clear();
  if (!inchText.empty() && withUnits)
    inchText += Mark(6656);

  // Rounding carries a full foot: 9.97 ft has 11.64 inches, which round to 12 and are dropped, and
  // the feet become 10. Truncation would give 9.
  if (inchText.empty())
    return std::to_string(RoundToInt(r)) + (withUnits ? footMark : std::string());
  if (x < 1.0 && withUnits)
    return (r < 0 ? "-" : "") + inchText;
  // The minus is written separately because -0.5 truncates to 0 and would lose its sign.
  const std::string feet = r < 0 ? "-" + std::to_string(TruncateToInt(x)) : std::to_string(TruncateToInt(r));
  // Without marks, position tells the parts apart, so half a foot is "0", two blanks and "6".
  return feet + (withUnits ? footMark + " " : std::string("  ")) + inchText;
}

std::string kDgmScale::FormatLogical(double logical, bool metric) const
{
  return FormatWorldValue(LogicalToWorld(logical), metric, true, 1);
}

std::string kDgmScale::FormatLength(double logical) const
{
  return FormatLogical(logical, GetUnitTypeSetting() == kUnitTypeMetric);
}

std::string kDgmScale::FormatLengthAuto(double logical) const
{
  if (Qry_IsActualSize()) {
    // At actual size page and world units are equally long, so the page unit's size also serves
    // for the world value. A quarter inch gives 0.25 * 72 = 18 points.
    const double perInch = m_pageUnit == kPageInch ? 1.0 : MetersPerPageUnit(m_pageUnit) / 0.0254;
    return FormatPoints(LogicalToWorld(logical) * perInch * 72.0, true);
  }
  if (GetUnitTypeSetting() == kUnitTypeMetric) {
    // The limit is exclusive, so exactly one metre is written as 100 centimetres.
    if (LogicalToMetres(logical) > 1.0)
      return FormatLogical(logical, true);
    return FormatInCentimetres(LogicalToUnits(logical, kCentimetre), true);
  }
  if (LogicalToUnits(logical, kFoot) > 1.0)
    return FormatLogical(logical, false);
  return FormatInInches(LogicalToUnits(logical, kInch), true);
}

std::string kDgmScale::FormatValueInUnit(double value, std::int32_t unit, bool withUnits) const
{
  switch (unit) {
  case kFoot:
    return FormatInFeet(value, withUnits);
  case kMetre:
    return FormatInMetres(value, withUnits);
  case kInch:
    return FormatInInches(value, withUnits);
  case kCentimetre:
    return FormatInCentimetres(value, withUnits);
  default:
    return {};
  }
}

std::string kDgmScale::FormatInFeet(double feet, bool withUnits) const
{
  // FormatWorldValue expects world units and converts back to feet itself, so the value is first
  // brought into the scale's unit.
  return FormatWorldValue(feet * UnitRatio(kFoot, m_worldUnit), false, withUnits, 1);
}

std::string kDgmScale::FormatInMetres(double metres, bool withUnits) const
{
  return FormatWorldValue(metres * UnitRatio(kMetre, m_worldUnit), true, withUnits, 1);
}

std::string kDgmScale::FormatInInches(double inches, bool withUnits)
{
  const int n = RoundToInt(inches);
  // 5.96 is written as "6" and 5.9 as "5.9". Values that round to 0 or below keep their decimal.
  std::string text = std::fabs(n - inches) < 0.05 && n > 0 ? std::to_string(n) : FormatFixed(inches, 1);
  if (withUnits && !LoadResString(6656).empty())
    text += Mark(6656);
  return text;
}

std::string kDgmScale::FormatInCentimetres(double centimetres, bool withUnits)
{
  const int n = RoundToInt(centimetres);
  std::string text = std::fabs(n - centimetres) < 0.05 && n > 0 ? std::to_string(n) : FormatFixed(centimetres, 1);
  const std::string word = LoadResString(6651);
  if (withUnits && !word.empty())
    text += " " + word;
  return text;
}

std::string kDgmScale::FormatPoints(double points, bool withUnits)
{
  const int n = RoundToInt(points);
  // 11.95 becomes "12", while 12.4 keeps both decimals as "12.40".
  std::string text = std::fabs(n - points) < 0.075 ? std::to_string(n) : FormatFixed(points, 2);
  if (OnlyZerosAndPoints(text))
    text = "0";
  if (withUnits)
    text += " " + LoadResString(6659);
  return text;
}
