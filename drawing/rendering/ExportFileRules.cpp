#include "drawing/rendering/ExportFileRules.h"

#include "core/base/MathUtil.h"
#include "core/settings/LengthText.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/UnitText.h"
#include "geometry/kDgmScale.h"

#include <cmath>
#include <cstdlib>

namespace {

std::string TrimTrailing(std::string text, std::string_view characters)
{
  const std::size_t last = text.find_last_not_of(characters);
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

// The position of the extension's "." in the last part of a path; npos when it has none.
std::size_t ExtensionDot(const std::string& path)
{
  const std::size_t dot = path.rfind('.');
  const std::size_t separator = path.find_last_of("/\\");
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
    return std::string::npos;
  return dot;
}

// 1/2540 inch of a length in the page unit: value x the unit's ratio to centimetres x 1000. Pixels go
// through inches instead, as the screen counts them per inch: 600 pixels at 96 dpi are 6.25 inches
// exactly, where the centimetre ratio would truncate to a unit less.
int LengthInUnits(double value, int unit)
{
  // A typed length beyond the int range saturates rather than overflowing the conversion.
  if (unit == kPageUnitPixel)
    return TruncateToInt(value * kDgmScale::PageUnitRatio(unit, kPageUnitInch) * 2540.0);
  return TruncateToInt(value * kDgmScale::PageUnitRatio(unit, kPageUnitCentimetre) * 1000.0);
}

}  // namespace

std::string ExportNameForFilter(const std::string& fileName, const std::string& pattern)
{
  if (fileName.empty())
    return fileName;
  const std::size_t dot = ExtensionDot(fileName);
  const std::string base = TrimTrailing(dot == std::string::npos ? fileName : fileName.substr(0, dot), ". ");
  const std::size_t start = pattern.find_first_not_of(".*");
  return base + "." + (start == std::string::npos ? std::string() : pattern.substr(start));
}

bool HasExportExtension(const std::string& path)
{
  const std::size_t dot = ExtensionDot(path);
  return dot != std::string::npos && path.find_first_not_of(' ', dot + 1) != std::string::npos;
}

std::string CompleteExportPath(const std::string& path, const std::string& pattern, bool& appended)
{
  appended = false;
  if (HasExportExtension(path) || pattern.empty())
    return path;
  appended = true;
  const std::size_t star = pattern.find('*');
  return TrimTrailing(path, ". ") + (star == std::string::npos ? pattern : pattern.substr(star + 1));
}

int ExportLengthFromText(const std::string& text)
{
  // A text naming neither inches nor centimetres keeps this preset unit.
  int unit = kPageUnitInch;
  double value = 0;
  ParseLengthWithUnit(text, unit, value);
  return LengthInUnits(value, unit);
}

ExportDialogOptions ReadExportDialogOptions()
{
  ExportDialogOptions options;
  options.colorBits = static_cast<WORD>(IniReadInt("Export", "ColorBits", 8));
  options.resolution = static_cast<WORD>(IniReadInt("Export", "PPI", 100));
  options.width = ExportLengthFromText(IniReadString("Export", "Width", "4 in"));
  options.height = ExportLengthFromText(IniReadString("Export", "Height", "4 in"));
  options.margin = ExportLengthFromText(IniReadString("Export", "Margin", ".2 in"));
  options.compress = IniReadInt("Export", "Compress", 1) != 0;
  return options;
}

std::string ExportDialogOptionText(const ExportDialogOptions& options)
{
  return options.compress ? "Compress=1" : "";
}

ExportOptionTexts ExportOptionTextsOf(const ExportDialogOptions& options, const std::vector<imageColorBits>& palettes)
{
  ExportOptionTexts texts;
  texts.resolution = std::to_string(options.resolution);
  for (const imageColorBits& palette : palettes)
    if (palette.bits == options.colorBits) {
      texts.palette = palette.description;
      break;
    }
  if (texts.palette.empty() && !palettes.empty())
    texts.palette = palettes.front().description;
  // Thousandths of a centimetre first, then the ratio, so whole inches come out whole.
  const double toInches = kDgmScale::PageUnitRatio(kPageUnitCentimetre, kPageUnitInch);
  texts.width = FormatInches(options.width / 1000.0 * toInches);
  texts.height = FormatInches(options.height / 1000.0 * toInches);
  texts.margin = FormatInches(options.margin / 1000.0 * toInches);
  texts.compress = options.compress;
  return texts;
}

void ApplyExportOptionTexts(ExportDialogOptions& options, const ExportOptionTexts& texts,
                            const std::vector<imageColorBits>& palettes)
{
  options.colorBits = 8;
  for (const imageColorBits& palette : palettes)
    if (palette.description == texts.palette) {
      options.colorBits = palette.bits;
      break;
    }
  options.resolution = static_cast<WORD>(std::atoi(texts.resolution.c_str()));
  int widthUnit = 0, heightUnit = 0, marginUnit = 0;
  double width = 0, height = 0, margin = 0;
  if (ParseSizeWithUnit(texts.width, widthUnit, width) && ParseSizeWithUnit(texts.height, heightUnit, height) &&
      ParseSizeWithUnit(texts.margin, marginUnit, margin))
  {
    options.width = LengthInUnits(width, widthUnit);
    options.height = LengthInUnits(height, heightUnit);
    options.margin = LengthInUnits(margin, marginUnit);
  }
  options.compress = texts.compress;
}
