// The output pass of prints and exports, the pending text size it applies first, and the page size.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Flag set 2, bit 1 (TextCalcPending): property 15 holds a text size still to be applied.
constexpr DWORD kTextCalcPending = 1;
constexpr WORD kPendingTextSizeProperty = 15;
constexpr WORD kPageWidthProperty = 1010;
constexpr WORD kPageHeightProperty = 1011;
constexpr double kDefaultPageWidth = 8.5;
constexpr double kDefaultPageHeight = 11.0;
constexpr double kSmallestPageSide = 4.0;
constexpr double kLargestPageSide = 36.0;

// A set property as a number of inches (0 for a text that is no number), held to the page sides'
// range; the default when the property is empty.
double PageSide(const std::string& text, double fallback)
{
  if (text.empty())
    return fallback;
  return std::clamp(std::atof(text.c_str()), kSmallestPageSide, kLargestPageSide);
}
}  // namespace

void kDrawing::Exec_ApplyTextSize()
{
  if ((m_flags & kTextCalcPending) == 0)
    return;
  const int size = Qry_PropertyInt(kPendingTextSizeProperty);
  ksText* text = Qry_Style().Qry_Text();
  // A negative font height is a character height, replaced by the pending size; a positive one is a
  // cell height and stays.
  if (size > 0 && text != nullptr && text->Qry_LogFont().lfHeight < 0) {
    LOGFONT font = text->Qry_LogFont();
    font.lfHeight = size;
    text->SetFont(font);
    Exec_ApplyStyleToParts();
    kLayer* measurements = nullptr;
    ksText* layerText = nullptr;
    LOGFONT layerFont;
    if (Qry_FieldMeasurementsLayer(measurements) && (layerText = measurements->Qry_Style().Qry_Text()) != nullptr &&
        layerText->Qry_Font(layerFont))
    {
      layerFont.lfHeight = size;
      layerText->SetFont(layerFont);
      measurements->Exec_ApplyStyleToParts();
    }
  }
  m_flags &= ~kTextCalcPending;
  SetProperty(kPendingTextSizeProperty, "");
}

void kDrawing::Exec_RenderToDC(SDC& dc, int colourMode)
{
  Exec_ApplyTextSize();
  kDCStateGuard guard(dc, Qry_Style());
  dc.SetGrayMode(colourMode);
  Draw_OverlayPrint(dc);
  for (const auto& layer : m_layers.Qry_Layers())
    if (layer->Qry_Printable(dc))
      layer->Draw_Export(dc);
  for (const auto& layer : m_layers.Qry_Layers())
    if (layer->Qry_Printable(dc))
      layer->Draw_Background(dc);
  guard.Restore();
}

void kDrawing::Qry_PageSize(double& width, double& height) const
{
  width = PageSide(Qry_Property(kPageWidthProperty), kDefaultPageWidth);
  height = PageSide(Qry_Property(kPageHeightProperty), kDefaultPageHeight);
}
