// How a form row paints: its band in the form editor, its highlight in the form entry window and its
// classification rectangle.
#include "core/display/viColor.h"
#include "drawing/rows/FormRows.h"
#include "forms/rows/fiFormRow.h"
#include "shapes/dc/SDC.h"

#include <array>

namespace {
// The rectangle's outline in the pen, as a closed line: no brush fills it.
void Outline(SDC& dc, const SRect& rect, COLORREF colour, int width, bool inPixels)
{
  const std::array<SPoint, 5> corners{SPoint(rect.left, rect.top), SPoint(rect.right, rect.top),
                                      SPoint(rect.right, rect.bottom), SPoint(rect.left, rect.bottom),
                                      SPoint(rect.left, rect.top)};
  dc.SavePen();
  dc.SelectPen(colour, width, inPixels, false);
  dc.Polyline(corners.data(), corners.size());
  dc.RestorePen();
}
}  // namespace

void fiFormRow::Draw(SDC& dc)
{
  if (dc.Qry_EditorFlag()) {
    kCfWrap band(FormRowFrame(*this));
    band.Draw(dc);
    return;
  }
  if (Qry_Flag(1, kHighlighted) != 0)
    Outline(dc, FormRowFrame(*this), kHighlightColour, kHighlightWidth, true);
}

void fiFormRow::Draw_Overlay(SDC& dc)
{
  const std::string classRect = Qry_Property(kPropClassRect);
  if (dc.Qry_EditorFlag() || classRect.empty() || Qry_Property(kPropClassification).empty())
    return;
  viColor colour;
  const COLORREF line = Qry_Style().Qry_LineColor(colour) ? colour.Qry_RGB() : dc.Qry_PenColor();
  if (line == viColor::kTransparent)
    return;
  Outline(dc, Qry_Bounds(), line, dc.Qry_Scale().Qry_ClassRectWidth(classRect, kClassRectTwips), false);
}
