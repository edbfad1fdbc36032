// A new line made into a dimension line of a drawing's layer: the drawing's and the layer's styles, a
// text in the layer's text style on a white background, arrows at both ends and the measured length
// as its text.
#include "core/display/viColor.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/styles/ksText.h"

#include <vector>

namespace {
constexpr COLORREF kDimensionTextBackground = 0xFFFFFF;
}  // namespace

void kLnWrap::Exec_MakeDimensionLine(kDrawing& drawing, DWORD layerId)
{
  // 1. The drawing's style, replaced by the layer's when the drawing has that layer.
  Qry_Style().ResetFrom(drawing.Qry_Style());
  if (const kLayer* layer = drawing.Qry_LayerById(layerId))
    Qry_Style().ResetFrom(layer->Qry_Style());

  // 2. The text: the layer's text style where it sets font and alignments, else the default font
  //    with its whole configured face and alignments 1.
  LOGFONT font;
  BYTE horzAlign = 1;
  BYTE vertAlign = 1;
  Qry_EffectiveTextStyle(&drawing, std::vector<DWORD>{layerId}, font, horzAlign, vertAlign);
  if (ksText* text = Qry_Style().Exec_EnsureText(font, horzAlign, vertAlign)) {
    text->SetFont(font);
    text->SetHorzAlign(horzAlign);
    text->SetVertAlign(vertAlign);
    text->SetTextBkColor(viColor(kDimensionTextBackground, 0));
  }

  // 3. Arrows at both ends, of the pick tolerance's size and following no line width.
  SetFlag(1, kStartTerminator | kEndTerminator, true);
  m_dimensionFlag = 1;
  m_terminator.Style = lnTerm::kArrow;
  m_terminator.SetSize(drawing.Qry_HitTolerance());
  Exec_Recalc();
}
