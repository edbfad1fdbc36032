#include "ui/dialogs/ImageExportCheck.h"

#include "core/settings/LengthText.h"
#include "core/settings/UnitText.h"
#include "geometry/kDgmScale.h"

#include <cstdlib>

namespace image_export_check {
namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr int kFewestPixelsPerInch = 25;
constexpr int kMostPixelsPerInch = 1200;

}  // namespace

double ToInches(double value, int unit)
{
  // Inches stay; any other unit goes through its metres per page unit (a pixel at the screen's
  // resolution), then into inches.
  if (unit == kPageUnitInch)
    return value;
  return value * kDgmScale::MetersPerPageUnit(unit) / kMetresPerInch;
}

Verdict Check(const std::string& width, const std::string& height, const std::string& margins,
              const std::string& pixelsPerInch)
{
  int widthUnit = 0, heightUnit = 0, marginUnit = 0;
  double widthValue = 0, heightValue = 0, marginValue = 0;
  // A width that does not parse is a size error, which sends the user to the width.
  if (!ParseSizeWithUnit(width, widthUnit, widthValue))
    return {Field::kWidth, kStrSizeForm};
  if (!ParseSizeWithUnit(height, heightUnit, heightValue))
    return {Field::kHeight, kStrSizeForm};
  if (!ParseSizeWithUnit(margins, marginUnit, marginValue))
    return {Field::kMargins, kStrSizeForm};
  // The area inside a margin on either side, in inches each way.
  const double margin = ToInches(marginValue, marginUnit);
  const double areaWidth = ToInches(widthValue, widthUnit) - 2.0 * margin;
  const double areaHeight = ToInches(heightValue, heightUnit) - 2.0 * margin;
  if (areaWidth < 1.0 || areaHeight < 1.0)
    return {Field::kWidth, kStrAreaTooSmall};
  // The leading number as atoi reads it, where a long run of digits saturates instead of overflowing.
  const long resolution = std::strtol(pixelsPerInch.c_str(), nullptr, 10);
  if (resolution < kFewestPixelsPerInch || resolution > kMostPixelsPerInch)
    return {Field::kPixelsPerInch, kStrPixelsPerInchRange};
  return {};
}

}  // namespace image_export_check
