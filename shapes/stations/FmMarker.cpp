#include "shapes/stations/FmMarker.h"

#include "core/base/MathUtil.h"
#include "core/settings/ProfileAccess.h"
#include "geometry/DivisorCheck.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
constexpr int kFmTwipsPerPoint = 20;
constexpr int kFmPointsPerInch = 72;
constexpr COLORREF kFmDotColour = 0;
constexpr int kFmLabelFontPoints = 7;
// The export pass's line width when the style has none, in twips before the text zoom.
constexpr double kFmExportLineTwips = 10.0;

}  // namespace

int FmRoundHalfAway(double value)
{
  if (std::isnan(value))
    return 0;
  const double rounded = std::round(value);
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

int FmMarkSize(const SDC& dc, int points)
{
  if (dc.Qry_DeviceSizeMode()) {
    // The marker's height in device pixels, then in logical units, any fraction rounded up.
    const int pixels = MulDiv(points, dc.Qry_PixelsPerInchY(), kFmPointsPerInch);
    return FmRoundHalfAway(std::ceil(pixels * dc.Qry_WorldUnitsPerPixel()));
  }
  // Twips zoomed with the texts, rounded to whole twips before the scale converts them.
  const int twips = FmRoundHalfAway(static_cast<double>(points) * kFmTwipsPerPoint * dc.Qry_TextZoom());
  return dc.Qry_Scale().TwipsToLogical(twips);
}

int GetFmLabelFontHeight(const SDC& dc, std::string_view section, int divisorLine)
{
  const int twips = IniReadInt(section, "FontHeightPts", kFmLabelFontPoints) * kFmTwipsPerPoint;
  if (!dc.Qry_DeviceSizeMode())
    return twips;
  // Twips through the first factor, rounded up, then the second, rounded half away from zero. A
  // context without a second factor keeps the twips after the divisor message.
  if (!Divisible(dc.Qry_SecondTwipsFactor(), "fm", divisorLine))
    return twips;
  const double first = std::ceil(twips / dc.Qry_FirstTwipsFactor());
  return FmRoundHalfAway(first / dc.Qry_SecondTwipsFactor());
}

void PaintWithFmLabelFont(SDC& dc, const kStyle& base, int fontHeight, const std::function<void()>& paint)
{
  LOGFONT font;
  dc.Qry_CurrentLogFont(font);
  font.lfHeight = -std::abs(fontHeight);
  kStyle style;
  style.ResetFrom(base);
  style.SetTextStyle(font, 1, 1, viColor(dc.Qry_TextColor()), viColor(viColor::kTransparent), 0);
  kDCStateGuard guard(dc, style);
  paint();
  guard.Restore();
}

void SetFmExportLineWidth(const SDC& dc, kStyle& style)
{
  WORD profile = 0;
  if (style.Qry_Profile(profile) && profile != 0)
    return;
  const int twips = dc.Qry_Scale().TwipsToLogical(std::ceil(kFmExportLineTwips * dc.Qry_TextZoom()));
  style.SetProfile(static_cast<WORD>(std::clamp(twips, 0, 0xFFFF)));
}

int GetFmMarkSize(const SDC& dc)
{
  return FmMarkSize(dc, 3);
}

SRect FmMarkerBox(const SPoint& position, int size)
{
  return SRect(position.x - size, position.y + size, position.x + size, position.y - size);
}

SRect FmLabelBox(const SPoint& position, int size, const std::string& text, SIZE extent)
{
  if (text.empty())
    return SRect(0, 0, 0, 0);
  // The anchor lies 4h/3 up and right of the marker, in 64-bit integers.
  const std::int64_t step = std::int64_t{2} * size * 2 / 3;
  const std::int64_t x = position.x + step;
  const std::int64_t y = position.y + step;
  // Integer halves of the width either side of the anchor; the text stands on the anchor.
  return SRect(static_cast<std::int32_t>(x - extent.cx / 2), static_cast<std::int32_t>(y + extent.cy),
               static_cast<std::int32_t>(x + extent.cx / 2), static_cast<std::int32_t>(y));
}

SRect FmLabelBox(const SDC& dc, const SPoint& position, int size, const std::string& text)
{
  if (text.empty())
    return SRect(0, 0, 0, 0);
  return FmLabelBox(position, size, text, dc.Qry_TextExtent(text));
}

void PaintFmMarker(SDC& dc, const SPoint& position, int size, std::int32_t mark, std::int32_t outline)
{
  const SRect box = FmMarkerBox(position, size);
  if (outline == kFmOutlineSquare || outline == kFmOutlineBoth)
    dc.Rectangle(box);
  if (outline == kFmOutlineCircle || outline == kFmOutlineBoth)
    dc.EllipseInRect(box);
  switch (mark) {
  case kFmMarkDot:
    if (CDC* output = dc.Qry_OutputDC())
      output->SetPixel(position.x, position.y, kFmDotColour);
    break;
  case kFmMarkPlus:
    dc.MoveTo(SPoint(position.x, box.top));
    dc.LineTo(SPoint(position.x, box.bottom));
    dc.MoveTo(SPoint(box.left, position.y));
    dc.LineTo(SPoint(box.right, position.y));
    break;
  case kFmMarkX:
    dc.MoveTo(SPoint(box.left, box.top));
    dc.LineTo(SPoint(box.right, box.bottom));
    dc.MoveTo(SPoint(box.right, box.top));
    dc.LineTo(SPoint(box.left, box.bottom));
    break;
  default:
    break;
  }
}

void PaintFmLabel(SDC& dc, const SPoint& position, const SRect& labelBox, const std::string& text)
{
  const SPoint centre = labelBox.Qry_Center();
  dc.TextOut(centre.x, centre.y, text);
  dc.MoveTo(position);
  dc.LineTo(SPoint(centre.x, labelBox.bottom));
  dc.MoveTo(SPoint(labelBox.left, labelBox.bottom));
  dc.LineTo(SPoint(labelBox.right, labelBox.bottom));
}

std::string FormatFmDistance(std::int32_t logical, const kDgmScale& scale, bool metric, bool withUnits)
{
  constexpr int kPrecision = 2;
  const double resolution = scale.Qry_Resolution();
  // A scale without resolution reports it and shows 0 rather than dividing by it.
  const double world = Divisible(resolution, "SCALE", 1508) ? logical / resolution : 0.0;
  return scale.FormatWorldValue(world, metric, withUnits, kPrecision);
}
