// The highlight that drop targets show while a payload is dragged over an object.

#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/kStyle.h"

namespace {
constexpr COLORREF kHighlightMagenta = 0xFF00FF;
constexpr WORD kHighlightSolid = 0;
constexpr int kHighlightXor = 7;
constexpr int kHighlightTransparent = 1;
}  // namespace

void kShape::Draw_Highlight(SDC& dc)
{
  kStyle highlight;
  highlight.SetLineColor(kHighlightMagenta, 0);
  highlight.SetLinePattern(kHighlightSolid);
  highlight.SetProfile(0);
  highlight.ClearFill();
  highlight.SetRop2(kHighlightXor);
  highlight.SetBkMode(kHighlightTransparent);
  kDCStateGuard guard(dc, highlight);
  Draw(dc);
  guard.Restore();
}
