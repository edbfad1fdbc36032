/*
 * Converts lengths by giving each unit a size in metres and taking the ratio of two sizes.
 * Conversions towards logical units multiply by the resolution, and by the ratio when they start
 * from the page; the way back divides by the same numbers after Divisible has tested them. Pixel
 * units ask for the display's metrics at the time of the call, so their results can change with
 * the display. The texts and the archive form use the same four members.
 */
#include "geometry/kDgmScale.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/display/DisplayQueries.h"
#include "core/language/LoadResString.h"
#include "geometry/DivisorCheck.h"

#include <charconv>
#include <cmath>

namespace {
// Where a guarded division sits, as the divisor message names it.
constexpr const char* kScaleSource = "SCALE";
// These numbers only tell the divisor messages apart; they take no part in the arithmetic.
constexpr int kAtResolution = 1508;
constexpr int kAtRatio = 1495;
constexpr int kAtDisplayDpi = 1469;
constexpr int kAtConversionFactor = 1563;

constexpr double kMetresPerInch = 0.0254;
constexpr double kMetresPerFoot = 12 * kMetresPerInch;  // the double 0.30479999999999996

// The display's vertical pixels per inch, 0 without a display.
int DisplayDpi()
{
  const auto metrics = QueryDisplayMetrics();
  return metrics ? metrics->dpiY : 0;
}

// One pixel is 0.0254 / 96 metres at 96 dpi. The fallback is 1 and not 0 because UnitRatio and
// others divide by this result without a test.
double MetresPerPixel()
{
  const auto metrics = QueryDisplayMetrics();
  if (!metrics)
    return 1.0;
  return Divisible(metrics->dpiY, kScaleSource, kAtDisplayDpi) ? kMetresPerInch / metrics->dpiY : 1.0;
}

// The ratio formatted as the scale texts show it.
std::string RatioText(double ratio)
{
  // A ratio of 10.0004 gives "10", but 9.9995 lies far above its floor of 9 and gives "10.00".
  return " = " + FormatFixed(ratio, ratio - std::floor(ratio) < 0.001 ? 0 : 2) + " ";
}
}  // namespace

double kDgmScale::MetersPerUnit(std::int32_t worldUnit)
{
  switch (worldUnit) {
  case kPixel:
    return MetresPerPixel();
  case kFoot:
    return kMetresPerFoot;
  case kMetre:
    return 1.0;
  case kInch:
    return kMetresPerInch;
  case kCentimetre:
    return 0.01;
  case kPoint:
    return kMetresPerInch / 72.0;
  default:
    return 1.0;
  }
}

double kDgmScale::MetersPerPageUnit(std::int32_t pageUnit)
{
  switch (pageUnit) {
  case kPagePixel:
    return MetresPerPixel();
  case kPageInch:
    return kMetresPerInch;
  case kPageCentimetre:
    return 0.01;
  default:
    return 1.0;
  }
}

double kDgmScale::UnitRatio(std::int32_t a, std::int32_t b)
{
  // Equal units skip the lookup, which gives an exact 1 and avoids asking the display for pixels.
  return a == b ? 1.0 : MetersPerUnit(a) / MetersPerUnit(b);
}

double kDgmScale::PageUnitRatio(std::int32_t a, std::int32_t b)
{
  return a == b ? 1.0 : MetersPerPageUnit(a) / MetersPerPageUnit(b);
}

int kDgmScale::WorldToLogical(double world) const
{
  return RoundToInt(world * m_resolution);
}

int kDgmScale::UnitsToLogical(double value, std::int32_t unit) const
{
  // With feet as the world unit and resolution 100, 6 inches become 6 / 12 * 100 = 50.
  return RoundToInt(value * UnitRatio(unit, m_worldUnit) * m_resolution);
}

int kDgmScale::PageToLogical(double page) const
{
  // With ratio 10 and resolution 100, a page value of 1.5 becomes 1500.
  return RoundToInt(m_ratio * page * m_resolution);
}

int kDgmScale::Qry_ClassRectWidth(std::string_view text, double defaultTwips) const
{
  // Without a comma, find returns npos and substr takes the whole text.
  std::string_view first = text.substr(0, text.find(','));
  while (!first.empty() && first.front() == ' ')
    first.remove_prefix(1);
  while (!first.empty() && first.back() == ' ')
    first.remove_suffix(1);
  double twips = 0.0;
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), twips);
  // The number must fill the whole field, so "20pt" falls back to the default. from_chars also
  // accepts "inf" and "nan", hence the finite test.
  const bool number = error == std::errc() && end == first.data() + first.size() && std::isfinite(twips) && twips > 0.0;
  return TwipsToLogical(number ? twips : defaultTwips);
}

int kDgmScale::TwipsToLogical(double twips) const
{
  // Stays 0 for an unknown page unit, which makes the result 0.
  double pages = 0.0;
  if (m_pageUnit == kPageInch)
    pages = twips / 1440.0;
  else if (m_pageUnit == kPageCentimetre)
    pages = twips * 0.0017638888888888888;
  else if (m_pageUnit == kPagePixel)
    pages = GetScreenDpiY() * twips / 1440.0;
  return RoundToInt(m_ratio * pages * m_resolution);
}

double kDgmScale::LogicalToWorld(double logical) const
{
  return Divisible(m_resolution, kScaleSource, kAtResolution) ? logical / m_resolution : 0.0;
}

double kDgmScale::LogicalToUnits(double logical, std::int32_t unit) const
{
  return LogicalToWorld(logical) * UnitRatio(m_worldUnit, unit);
}

double kDgmScale::LogicalToMetres(double logical) const
{
  return LogicalToUnits(logical, kMetre);
}

int kDgmScale::LogicalToHundredthMillimetres(double logical) const
{
  // A metre has 100000 hundredths of a millimetre: 100 logical units at 100 per foot are 0.3048 m
  // and give 30480.
  return RoundToInt(LogicalToMetres(logical) * 100000.0);
}

int kDgmScale::LogicalToTwips(double logical) const
{
  // Both divisors are tested before either is used, and the short circuit means that a zero
  // resolution reports only itself. With resolution 100 and ratio 10, 1000 logical units are 1
  // page inch, or 1440 twips.
  if (!Divisible(m_resolution, kScaleSource, kAtResolution) || !Divisible(m_ratio, kScaleSource, kAtRatio))
    return 0;
  return PageToTwips(logical / m_resolution / m_ratio);
}

int kDgmScale::PageToTwips(double page) const
{
  double twips = 0.0;
  if (m_pageUnit == kPageInch)
    twips = page * 1440.0;
  else if (m_pageUnit == kPageCentimetre)
    twips = page / 2.54 * 1440.0;
  else if (m_pageUnit == kPagePixel) {
    const int dpi = DisplayDpi();
    if (!Divisible(dpi, kScaleSource, kAtDisplayDpi))
      return 0;
    twips = page * 1440.0 / dpi;
  }
  // Infinity and NaN must be caught first, since converting them to an integer is undefined.
  return std::isfinite(twips) ? TruncateToInt(twips) : 0;
}

int kDgmScale::Qry_SubUnitsPerUnit() const
{
  switch (m_worldUnit) {
  case kFoot:
    return 12;
  case kMetre:
    return 100;
  case kInch:
    return 16;
  case kCentimetre:
    return 10;
  default:
    return 1;
  }
}

int kDgmScale::Qry_ScaleDenominator() const
{
  return RoundToInt(m_ratio * MetersPerUnit(m_worldUnit) / MetersPerPageUnit(m_pageUnit));
}

bool kDgmScale::Qry_IsActualSize() const
{
  // Exact comparison works for matching units because both functions return the same constant or
  // the same pixel size.
  return MetersPerUnit(m_worldUnit) == MetersPerPageUnit(m_pageUnit) && m_ratio == 1.0;
}

double kDgmScale::Qry_ConversionFactor(const kDgmScale& from, const kDgmScale& to)
{
  // Both factors are logical units per metre. From 100 per foot to 10 per inch the result is 1.2:
  // 100 units are 1 foot, which is 120 units in the target.
  const double fromFactor = from.m_resolution / MetersPerUnit(from.m_worldUnit);
  if (!Divisible(fromFactor, kScaleSource, kAtConversionFactor))
    return 0.0;
  return (to.m_resolution / MetersPerUnit(to.m_worldUnit)) / fromFactor;
}

std::string kDgmScale::PageUnitName() const
{
  switch (m_pageUnit) {
  case kPagePixel:
    return LoadResString(6637);
  case kPageInch:
    return LoadResString(6635);
  case kPageCentimetre:
    return LoadResString(6636);
  default:
    return "*";
  }
}

std::string kDgmScale::WorldUnitName(std::int32_t worldUnit)
{
  switch (worldUnit) {
  case kPixel:
    return LoadResString(6658);
  case kFoot:
    return LoadResString(6652);
  case kMetre:
    return LoadResString(6650);
  case kInch:
    return LoadResString(6655);
  case kCentimetre:
    return LoadResString(6651);
  // Points have no name here and so also give "*".
  default:
    return "*";
  }
}

std::string kDgmScale::Qry_ScaleText() const
{
  return "1 " + PageUnitName() + RatioText(m_ratio) + WorldUnitName(m_worldUnit);
}

std::string kDgmScale::Qry_Description() const
{
  std::string resolution = LoadResString(6661);
  const std::size_t placeholder = resolution.find("%1");
  // Only the first placeholder is replaced, and a text without one is used as it stands.
  if (placeholder != std::string::npos)
    resolution.replace(placeholder, 2, std::to_string(m_resolution));
  const std::string worldName = WorldUnitName(m_worldUnit);
  return LoadResString(6660) + PageUnitName() + RatioText(m_ratio) + worldName + resolution + worldName;
}

void kDgmScale::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    // The casts and BYTE{1} fix the stored widths, and the read below must follow the same order.
    ar << BYTE{1} << static_cast<std::int16_t>(m_pageUnit) << static_cast<std::int16_t>(m_worldUnit) << m_ratio
       << m_resolution;
    return;
  }
  BYTE schema = 0;
  // The members are 32 bits wide, so reading straight into them would take too many bytes and
  // shift all that follows.
  std::int16_t pageUnit = 0;
  std::int16_t worldUnit = 0;
  ar >> schema >> pageUnit >> worldUnit >> m_ratio >> m_resolution;
  m_pageUnit = pageUnit;
  m_worldUnit = worldUnit;
}
