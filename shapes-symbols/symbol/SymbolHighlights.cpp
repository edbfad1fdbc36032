/*
 * Draws throwaway shapes over rectangles through the ordinary shape drawing, so a mark follows the
 * same style rules as any figure, and reduces a text layout to its bounds.
 */
#include "shapes-symbols/symbol/SymbolHighlights.h"

#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksTextLayout.h"

namespace symbol_highlights {
namespace {
constexpr WORD kSolidFill = 1;
}  // namespace

void PaintFrame(SDC& dc, const SRect& rect, COLORREF colour, WORD lineWidth)
{
  kCfWrap frame(rect);
  kStyle& style = frame.Qry_Style();
  style.SetFlagBits(kStyle::kFlagNoFill);
  style.SetLineColor(colour, 0);
  style.SetProfile(lineWidth);
  frame.Draw(dc);
}

void PaintBox(SDC& dc, const SRect& rect, COLORREF colour, WORD lineWidth)
{
  kCfWrap box(rect);
  kStyle& style = box.Qry_Style();
  style.SetFill(colour, kSolidFill, 0);
  style.SetLineColor(colour, 0);
  style.SetProfile(lineWidth);
  box.Draw(dc);
}

SRect LayoutBounds(const ksTextLayout& layout)
{
  // Starting from a real corner keeps the origin out: corners from (100, 50) to (140, 80) must not
  // stretch to (0, 0).
  SRect bounds(layout.corners[0].x, layout.corners[0].y, layout.corners[0].x, layout.corners[0].y);
  for (const SPoint& corner : layout.corners)
    bounds = UnionRectPoint(bounds, corner);
  return bounds;
}
}  // namespace symbol_highlights
