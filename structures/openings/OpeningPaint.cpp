/*
 * Paints rectangles and the padded opening as polygons, and widens bounds to cover what painting
 * adds. The filled rectangle brings its own style, while the outline relies on the pen and brush
 * already selected in the context.
 */
#include "structures/openings/OpeningPaint.h"

#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kStyle.h"
#include "structures/walls/seWallElement.h"

namespace {
constexpr double kPaintMarginInches = 0.05;
}  // namespace

void Draw_SolidRect(SDC& dc, const cfRect& rect, COLORREF line, COLORREF fill, WORD pattern)
{
  kStyle style;
  style.SetLinePattern(pattern);
  style.SetProfile(0);
  style.SetLineColor(line, 0);
  style.SetFill(fill, kOpeningSolidFill, 0);
  style.SetRop2(kOpeningCopyPen);
  // The style applies only until Restore, so later drawing keeps the context's own settings.
  kDCStateGuard guard(dc, style);
  dc.Polygon(rect.Qry_Corners().data(), rect.Qry_Corners().size());
  guard.Restore();
}

void Draw_OpeningOutline(SDC& dc, const seWallElement& element)
{
  const cfRect padded = element.Qry_OpeningInvalidRect(dc, 2.0);
  dc.Polygon(padded.Qry_Corners().data(), padded.Qry_Corners().size());
}

SRect WidenedForPaint(SRect bounds, SDC& dc)
{
  const std::int32_t margin = dc.Qry_Scale().UnitsToLogical(kPaintMarginInches, kOpeningInchUnit);
  bounds.left -= margin;
  // Bottom is the smaller y here, so it shrinks while top grows: with a margin of 5, 100 to 200
  // becomes 95 to 205.
  bounds.bottom -= margin;
  bounds.right += margin;
  bounds.top += margin;
  return bounds;
}
