// The station line's painting for screen, tracking, print and export, and its bounds.
#include "core/language/MessageTexts.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/styles/kStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// The square of side `side` centred on the point.
SRect StationSquareAround(const SPoint& centre, int side)
{
  // The halves are whole numbers, so an odd side loses one unit: a side of 5 gives 2 each way.
  return SRect::FromCentre(centre, side / 2, side / 2);
}
}  // namespace

int GetStationLineFontHeight(const SDC& dc)
{
  return GetFmLabelFontHeight(dc, "StationLine", 1689);
}

// Measures the size on first use and then returns the same value for every DC while m_markSize
// isn't 0. The value 0 means "not sized yet", which Qry_IsNear and Qry_Distance test before they
// use the tick.
int kStationLn::Qry_CachedMarkSize(SDC& dc) const
{
  if (m_markSize == 0)
    m_markSize = GetFmMarkSize(dc);
  return m_markSize;
}

olLn kStationLn::Qry_CrossTick(int size) const
{
  const olLn baseline = Qry_Baseline();
  // The tick reaches four mark sizes to each side of the zero point: a size of 5 gives 20 each
  // way.
  const double reach = 4.0 * size;
  return olLn(baseline.Qry_PerpendicularPoint(m_origin, reach), baseline.Qry_PerpendicularPoint(m_origin, -reach));
}

// One extent serves both directions, so the letters keep the same gap to the line whatever its
// angle.
int kStationLn::Qry_LetterExtent(SDC& dc)
{
  const SIZE extent = dc.Qry_TextExtent("W");
  return std::max(extent.cx, extent.cy);
}

// Gives the places in the order ahead, behind, right, left, which Exec_DrawLetters relies on. A
// negative distance lies beyond the ahead end. With size 5 and extent 12 the side letters stand 32
// from the zero point, 12 past the end of the tick.
void kStationLn::Qry_LetterPoints(int size, int extent, SPoint points[4]) const
{
  // The baseline runs from the ahead end to the behind end, so its left normal is the measuring
  // direction's right.
  const olLn baseline = Qry_Baseline();
  const double side = 4.0 * size + extent;
  points[0] = baseline.Qry_PointAtDistance(-static_cast<double>(extent));
  points[1] = baseline.Qry_PointAtDistance(baseline.Qry_Length() + extent);
  points[2] = baseline.Qry_PerpendicularPoint(m_origin, side);
  points[3] = baseline.Qry_PerpendicularPoint(m_origin, -side);
}

void kStationLn::Exec_DrawBaseline(SDC& dc) const
{
  const int size = Qry_CachedMarkSize(dc);
  const olLn baseline = Qry_Baseline();
  // The zero point: a circle and the cross tick.
  dc.EllipseInRect(FmMarkerBox(m_origin, size));
  const olLn tick = Qry_CrossTick(size);
  dc.MoveTo(tick.Qry_Start());
  dc.LineTo(tick.Qry_End());
  // The arrowhead: A lies b back from the ahead end, B b/3 beside A, C mirrors B through A.
  const int b = size + size / 2;
  const SPoint ahead = baseline.Qry_Start();
  // With size 5, b is 7 and b / 3 is 2, so the head is 7 long and 4 wide at its base.
  const SPoint a = baseline.Qry_PointAtDistance(b);
  const SPoint pb = baseline.Qry_PerpendicularPoint(a, b / 3);
  // Mirroring is 2a - pb for each coordinate, so 100 and 102 give 98. It is worked out in 64 bits
  // because doubling a large coordinate could overflow 32.
  const SPoint pc(SaturateCoordinate(2 * std::int64_t{a.x} - pb.x), SaturateCoordinate(2 * std::int64_t{a.y} - pb.y));
  const SPoint head[] = {ahead, pb, pc, ahead};
  dc.Polygon(head, 4);
  // The shaft from the arrowhead's base to the behind end.
  dc.MoveTo(a);
  dc.LineTo(baseline.Qry_End());
}

void kStationLn::Exec_DrawLetters(SDC& dc) const
{
  SPoint points[4];
  Qry_LetterPoints(Qry_CachedMarkSize(dc), Qry_LetterExtent(dc), points);
  // This order must match that of Qry_LetterPoints, or the letters land at the wrong ends.
  const char letters[4] = {m_forwardLetter, m_backwardLetter, m_rightLetter, m_leftLetter};
  for (int i = 0; i < 4; ++i)
    dc.TextOut(points[i].x, points[i].y, GetCompassLetterText(letters[i]));
}

// Not const in effect: each point's Draw stores the boxes that Qry_IsNear tests. The boxes are
// stored with labels off as well, so painting for tracking renews them too.
void kStationLn::Exec_DrawPoints(SDC& dc, bool labels)
{
  const int size = Qry_CachedMarkSize(dc);
  for (const auto& point : m_points)
    point->Draw(dc, Qry_PointPosition(*point), size, labels);
}

void kStationLn::Draw(SDC& dc)
{
  PaintWithFmLabelFont(dc, Qry_Style(), GetStationLineFontHeight(dc), [&] {
    Exec_DrawBaseline(dc);
    Exec_DrawLetters(dc);
    Exec_DrawPoints(dc, true);
  });
}

void kStationLn::Draw_Handles(SDC& dc)
{
  Exec_DrawBaseline(dc);
}

void kStationLn::Draw_Tracking(SDC& dc)
{
  Exec_DrawBaseline(dc);
  Exec_DrawPoints(dc, false);
}

// Paints the baseline, tick and arrowhead only, whatever the print options say; those options
// steer Draw_Export.
void kStationLn::Draw_Print(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  Exec_DrawBaseline(dc);
  guard.Restore();
}

void kStationLn::Draw_Export(SDC& dc)
{
  if (dc.Qry_ReducedDetail() || (m_printOptions & (kPrintBaseline | kPrintPoints)) == 0)
    return;
  // The line width for export is set on a copy, so the shape's own style stays unchanged.
  kStyle style;
  style.ResetFrom(Qry_Style());
  SetFmExportLineWidth(dc, style);
  PaintWithFmLabelFont(dc, style, GetStationLineFontHeight(dc), [&] {
    if ((m_printOptions & kPrintBaseline) != 0) {
      Exec_DrawBaseline(dc);
      Exec_DrawLetters(dc);
    }
    if ((m_printOptions & kPrintPoints) != 0)
      Exec_DrawPoints(dc, true);
  });
}

std::int32_t kStationLn::Qry_LineMargin() const
{
  // Half the profile, rounded down, plus one: a profile of 5 gives 3, and 0 still gives 1.
  return Qry_Style().Qry_LineProfile() / 2 + 1;
}

// Needs no DC, so it takes in the points' positions but not their marks, labels or the compass
// letters; Qry_PaintArea adds those.
SRect kStationLn::Qry_Bounds() const
{
  SRect bounds = Qry_Baseline().Qry_BoundingRect();
  for (const auto& point : m_points)
    bounds.IncludePoint(Qry_PointPosition(*point));
  const std::int32_t margin = Qry_LineMargin();
  bounds.Inflate(margin, margin);
  return bounds;
}

SRect kStationLn::Qry_DeviceBounds(SDC&) const
{
  return Qry_Bounds();
}

// Joins the boxes of what the paint methods draw, using the same mark size and letter places as
// they do. A change to what is painted needs the same change here, or parts of the line fall
// outside the invalidated area.
SRect kStationLn::Qry_PaintArea(SDC& dc, bool decoration, bool points) const
{
  SRect area = Qry_Baseline().Qry_BoundingRect();
  const std::int32_t margin = Qry_LineMargin();
  area.Inflate(margin, margin);
  const int size = Qry_CachedMarkSize(dc);
  if (decoration) {
    area.Union(FmMarkerBox(m_origin, size));
    const int extent = Qry_LetterExtent(dc);
    SPoint letters[4];
    Qry_LetterPoints(size, extent, letters);
    for (const SPoint& letter : letters)
      area.Union(StationSquareAround(letter, extent));
  }
  if (points)
    for (const auto& point : m_points) {
      const SPoint at = Qry_PointPosition(*point);
      area.Union(FmMarkerBox(at, size));
      // A point without an identifier paints no label, so only its marker box counts.
      if (!point->GetId().empty()) {
        SRect label = FmLabelBox(dc, at, size, point->GetId());
        label.Inflate(1, 1);
        area.Union(label);
      }
    }
  return area;
}

SRect kStationLn::Qry_InvalidBounds(SDC& dc, int) const
{
  return Qry_PaintArea(dc, true, true);
}

void kStationLn::Exec_UnionInvalidBounds(SDC& dc, int, SRect& bounds) const
{
  // Uses the same reduced-detail test and print options as Draw_Export.
  if (dc.Qry_ReducedDetail())
    return;
  bounds.Union(Qry_PaintArea(dc, (m_printOptions & kPrintBaseline) != 0, (m_printOptions & kPrintPoints) != 0));
}
