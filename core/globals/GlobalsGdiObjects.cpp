/*
 * Builds the set of shared drawing objects in one pass and returns it by value. Colours and
 * typefaces come from the profile, patterns from resource bitmaps and font heights from the
 * screen's resolution, with a fallback for each source that gives nothing.
 */
#include "core/globals/GlobalsGdiObjects.h"

#include "core/display/DisplayMetricsSource.h"
#include "core/display/DisplayQueries.h"
#include "core/language/ResourceBitmap.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"

#include <cstdint>

namespace {

constexpr UINT kBackgroundBitmap = 2005;
constexpr UINT kIconBackgroundBitmap = 109;
constexpr COLORREF kIconBackgroundWithoutBitmap = 0xC0DCC0;
constexpr int kLogicalDpiWithoutDisplay = 96;

// The character height of a font of `points` on a screen of `dpi` pixels per inch: -points*dpi/72,
// rounded half away from zero.
int FontHeightForPoints(int points, int dpi)
{
  // At 96 dpi, 8 points give 768, and (768 + 36) / 72 is 11 in whole numbers, so the height is
  // -11. The negative sign asks for character height rather than cell height. The product is 64
  // bits wide so that it cannot overflow.
  const std::int64_t product = static_cast<std::int64_t>(points) * dpi;
  const std::int64_t rounded = product >= 0 ? (product + 36) / 72 : (product - 36) / 72;
  return -static_cast<int>(rounded);
}

}  // namespace

GlobalsGdiObjects LoadGlobalsGdiObjects()
{
  GlobalsGdiObjects gdi;
  gdi.cmdSliderColor = static_cast<COLORREF>(IniReadInt("Colors", "BgCmdSlider", 0xF7DEDE));

  if (const CBitmap pattern = LoadResourceBitmap(kBackgroundBitmap); pattern.IsValid())
    gdi.backgroundBrush.CreatePatternBrush(pattern);
  else
    gdi.backgroundBrush.CreateSolidBrush(0xFFFFFF);

  if (const CBitmap pattern = LoadResourceBitmap(kIconBackgroundBitmap); pattern.IsValid()) {
    const int color = IniReadInt("Colors", "IconBackground", -1);
    // The default of -1 stands for no colour in the profile and selects the pattern.
    if (color == -1)
      gdi.iconBackgroundBrush.CreatePatternBrush(pattern);
    else
      gdi.iconBackgroundBrush.CreateSolidBrush(static_cast<COLORREF>(color));
  } else {
    gdi.iconBackgroundBrush.CreateSolidBrush(kIconBackgroundWithoutBitmap);
  }
  // Needs the slider colour read from the profile above.
  gdi.cmdSliderBrush.CreateSolidBrush(gdi.cmdSliderColor);
  gdi.lightGreyBrush.CreateSolidBrush(gdi.lightGreyColor);

  gdi.selectionColor = IsTrueColorDisplay() ? kTrueColorSelection : kFewColorsSelection;

  gdi.typeFaceUI = IniReadString("Fonts", "TypeFaceUI", "Arial");
  gdi.typeFaceShapes = IniReadString("Fonts", "TypeFaceShapes", "Arial");

  const auto metrics = QueryDisplayMetrics();
  // A resolution of zero or less counts as unknown, which keeps the font heights from becoming
  // zero.
  const int dpi = metrics && metrics->dpiY > 0 ? metrics->dpiY : kLogicalDpiWithoutDisplay;
  const LOGFONT stock = CDC::StockFont(DEFAULT_GUI_FONT).GetLogFont();
  for (std::size_t i = 0; i < gdi.fonts.size(); ++i)
    gdi.fonts[i].CreateFont(FontHeightForPoints(kGlobalFontPoints[i], dpi), stock.lfWidth, stock.lfEscapement,
                            stock.lfOrientation, FW_NORMAL, stock.lfItalic != 0, stock.lfUnderline != 0,
                            stock.lfStrikeOut != 0, kGlobalFontFace);
  return gdi;
}
