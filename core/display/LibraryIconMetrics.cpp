/*
 * Computes cell sizes from profile settings and the screen resolution. The symbol widths share one
 * stored expansion, which UpdateSymbolIconTextExpansion works out by measuring a sample text, so
 * it must run again after a change of font, sample text or text width. The template sizes need no
 * such step, since they follow from the settings directly.
 */
#include "core/display/LibraryIconMetrics.h"

#include "core/base/MathUtil.h"
#include "core/display/DisplayQueries.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/dc/CDC.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr int kTwipsPerPoint = 20;
constexpr int kTwipsPerInch = 1440;
constexpr int kNameRowsMarginTwips = 40;
constexpr int kFitMargin = 4;
// The widening compares against this width when none is configured, so that it never widens then.
constexpr int kUnconfiguredTextWidth = 1000;

// Twips in screen pixels, as a diagram scale with pixel pages, ratio 1 and resolution 1 converts
// them (the geometry's scale builds on this library, so it cannot be called from here).
int TwipsToScreenPixels(double twips)
{
  // At 96 dpi, 7 points are 140 twips and give 96 * 140 / 1440 = 9.33, so 9 pixels.
  return RoundToInt(GetScreenDpiY() * twips / kTwipsPerInch);
}

int SymbolTextExpansion()
{
  return IniReadInt("Symbols", "IconTextExpansion", 0);
}

std::string DefaultFace()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetGdiObjects().typeFaceShapes : std::string("Arial");
}

}  // namespace

int GetSymbolIconCellWidth()
{
  return IniReadInt("Symbols", "IconCellWidth", 62) + SymbolTextExpansion();
}

int GetSymbolIconTextWidth()
{
  return IniReadInt("Symbols", "IconTextWidth", 58) + SymbolTextExpansion();
}

int GetBaseDrawingNameTextHeight()
{
  const int rowHeight = TwipsToScreenPixels(IniReadInt("Fonts", "BaseDrawingNameHeight", 7) * kTwipsPerPoint);
  // The row height is rounded before it is multiplied: at 96 dpi the defaults give 9 * 2 rows plus
  // 3 pixels for the margin, 21 in all.
  return rowHeight * IniReadInt("BaseDrawings", "IconTextRows", 2) + TwipsToScreenPixels(kNameRowsMarginTwips);
}

void UpdateSymbolIconTextExpansion(std::shared_ptr<TextMeasurer> measurer)
{
  // Written first, so that the early returns below leave the cells unwidened rather than with an
  // old expansion.
  IniWriteString("Symbols", "IconTextExpansion", "0");
  CDC dc = CDC::ForBitmap(CBitmap(1, 1), GetScreenDpiY());
  if (!dc.IsValid())
    return;
  dc.SetTextMeasurer(std::move(measurer));

  const int height = TwipsToScreenPixels(IniReadInt("Fonts", "SymbolNameHeight", 7) * kTwipsPerPoint);
  CFont font;
  // A negative height asks for the character height without internal leading, while a positive one
  // would mean the whole cell.
  if (!font.CreateFont(-std::abs(height), 0, 0, 0, FW_DONTCARE, false, false, false,
                       IniReadString("Fonts", "SymbolNameTypeFace", DefaultFace())))
    return;
  const CFont previous = dc.SelectObject(font);
  const int measured = dc.GetTextExtent(IniReadString("Symbols", "MaxFitText", "2 Way Left_")).cx;
  dc.SelectObject(previous);

  const int textWidth = IniReadInt("Symbols", "IconTextWidth", kUnconfiguredTextWidth);
  // A text of 70 pixels against a width of 58 stores 70 - 58 + 4 = 16, which both symbol width
  // getters then add.
  if (textWidth < measured)
    IniWriteString("Symbols", "IconTextExpansion", std::to_string(measured - textWidth + kFitMargin));
}

int GetBaseDrawingIconCellWidth()
{
  return IniReadInt("BaseDrawings", "IconCellWidth", 80);
}

int GetBaseDrawingIconRowHeight()
{
  return IniReadInt("BaseDrawings", "IconHeight", 75) + GetBaseDrawingNameTextHeight() +
         IniReadInt("BaseDrawings", "IconRowGutter", 5);
}

SIZE GetBaseDrawingIconCellSize()
{
  return {GetBaseDrawingIconCellWidth(), GetBaseDrawingNameTextHeight()};
}
