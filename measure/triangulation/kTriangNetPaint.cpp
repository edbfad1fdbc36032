// The triangulation net's painting for screen, tracking and export, the highlight of the reference
// pair being edited, and its bounds.
#include "core/base/MathUtil.h"
#include "geometry/figures/outline/olArc.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksDragTracker.h"

#include <cstdint>

namespace {
constexpr int kTriangNetFontDivisorLine = 3816;
constexpr COLORREF kHighlightColour = RGB(166, 202, 240);
constexpr WORD kHighlightFill = 106;

// The third corner of the highlight: from the midpoint of AB, half the length of AB along the left
// normal of A -> B.
SPoint HighlightApex(const SPoint& a, const SPoint& b)
{
  // The direction A -> B in 64 bits; its left normal (-dy, dx) has the length of AB.
  const std::int64_t dx = std::int64_t{b.x} - a.x;
  const std::int64_t dy = std::int64_t{b.y} - a.y;
  // The midpoint, kept in doubles so odd sums lose nothing.
  const double mx = (static_cast<double>(a.x) + b.x) / 2.0;
  const double my = (static_cast<double>(a.y) + b.y) / 2.0;
  // Half the normal from the midpoint.
  return SPoint(RoundToInt(mx - static_cast<double>(dy) / 2.0), RoundToInt(my + static_cast<double>(dx) / 2.0));
}

// A rectangle grown by rectangles and points, empty (all zero) until the first.
class BoundsBuilder {
public:
  void Add(const SRect& rect)
  {
    if (rect.IsNull())
      return;
    m_bounds = m_any ? UnionWorldRect(m_bounds, rect) : rect;
    m_any = true;
  }
  void Add(const SPoint& point)
  {
    m_bounds = m_any ? UnionRectPoint(m_bounds, point) : SRect(point.x, point.y, point.x, point.y);
    m_any = true;
  }
  const SRect& Qry_Bounds() const { return m_bounds; }

private:
  SRect m_bounds;
  bool m_any = false;
};
}  // namespace

int GetTriangNetFontHeight(const SDC& dc)
{
  return GetFmLabelFontHeight(dc, "TriangNet", kTriangNetFontDivisorLine);
}

void kTriangNet::Exec_CheckTwipsFactor(SDC& dc)
{
  if (dc.Qry_FirstTwipsFactor() != m_twipsFactor)
    Exec_ResetHandles();
  m_twipsFactor = dc.Qry_FirstTwipsFactor();
}

bool kTriangNet::Qry_Highlight(const kRefPt*& first, const kRefPt*& second) const
{
  if (m_editing != 1)
    return false;
  first = FindRefPt(static_cast<DWORD>(Qry_PropertyInt(kPropHighlightFirst)));
  second = FindRefPt(static_cast<DWORD>(Qry_PropertyInt(kPropHighlightSecond)));
  return first != nullptr && second != nullptr;
}

void kTriangNet::Exec_DrawRefPoints(SDC& dc)
{
  const int size = Qry_MarkSize(dc);
  for (const auto& member : m_refs.Qry_Members())
    if (auto* point = dynamic_cast<kRefPt*>(member.get()))
      point->DrawWithLabel(dc, size);
}

void kTriangNet::Exec_DrawMarkers(SDC& dc, bool labels)
{
  const int size = Qry_MarkSize(dc);
  for (const auto& member : m_markers.Qry_Members())
    if (auto* marker = dynamic_cast<kMarkerTrPt*>(member.get()))
      marker->Draw(*this, dc, size, labels);
}

void kTriangNet::Exec_DrawHighlight(SDC& dc) const
{
  const kRefPt* first = nullptr;
  const kRefPt* second = nullptr;
  if (!Qry_Highlight(first, second))
    return;
  kStyle style;
  style.SetLineColor(kHighlightColour, 0);
  style.SetFill(kHighlightColour, kHighlightFill, 0);
  style.SetFillPatternColor(viColor::kTransparent, 0);
  kDCStateGuard guard(dc, style);
  const SPoint a = first->Qry_Position();
  const SPoint b = second->Qry_Position();
  const SPoint corners[] = {a, b, HighlightApex(a, b), a};
  dc.Polygon(corners, 4);
  guard.Restore();
}

void kTriangNet::Draw(SDC& dc)
{
  Exec_CheckTwipsFactor(dc);
  kDCStateGuard guard(dc, Qry_Style());
  PaintWithFmLabelFont(dc, Qry_Style(), GetTriangNetFontHeight(dc), [&] {
    Exec_DrawRefPoints(dc);
    Exec_DrawMarkers(dc, true);
  });
  Exec_DrawHighlight(dc);
  guard.Restore();
}

void kTriangNet::Draw_Handles(SDC&) {}

void kTriangNet::Draw_Tracking(SDC& dc)
{
  if (const ksDragTracker* tracker = Qry_Style().Qry_DragTracker())
    if (kRefPt* dragged = FindRefPt(static_cast<DWORD>(tracker->Qry_HandleIndex())))
      dragged->Draw_Tracking(dc);
  // The markers are located afresh from the reference points as they are now.
  const int size = Qry_MarkSize(dc);
  for (const auto& member : m_markers.Qry_Members())
    if (auto* marker = dynamic_cast<kMarkerTrPt*>(member.get())) {
      marker->Exec_CalcBoxes(*this, dc, size);
      marker->Draw(*this, dc, size, false);
    }
}

void kTriangNet::Draw_Export(SDC& dc)
{
  if (dc.Qry_ReducedDetail())
    return;
  Exec_CheckTwipsFactor(dc);
  if ((m_netFlags & (kPrintRefPoints | kPrintMarkers)) == 0)
    return;
  kStyle style;
  style.ResetFrom(Qry_Style());
  SetFmExportLineWidth(dc, style);
  PaintWithFmLabelFont(dc, style, GetTriangNetFontHeight(dc), [&] {
    if ((m_netFlags & kPrintRefPoints) != 0)
      Exec_DrawRefPoints(dc);
    if ((m_netFlags & kPrintMarkers) != 0)
      Exec_DrawMarkers(dc, true);
  });
}

SRect kTriangNet::Qry_Bounds() const
{
  BoundsBuilder bounds;
  for (const auto& member : m_refs.Qry_Members())
    bounds.Add(member->Qry_Center());
  for (const auto& member : m_markers.Qry_Members()) {
    const auto* marker = dynamic_cast<const kMarkerTrPt*>(member.get());
    if (marker == nullptr)
      continue;
    // The boxes of the last paint, or else the located position; an unlocatable marker adds nothing.
    SPoint at;
    if (!marker->Qry_MarkerBox().IsNull()) {
      bounds.Add(marker->Qry_MarkerBox());
      bounds.Add(marker->Qry_LabelBox());
    } else if (marker->Locate(*this, at)) {
      bounds.Add(at);
    }
  }
  return bounds.Qry_Bounds();
}

SRect kTriangNet::Qry_DeviceBounds(SDC&) const
{
  return Qry_Bounds();
}

SPoint kTriangNet::Qry_Center() const
{
  BoundsBuilder bounds;
  for (const auto& member : m_refs.Qry_Members())
    bounds.Add(member->Qry_Center());
  return bounds.Qry_Bounds().Qry_Center();
}

SRect kTriangNet::Qry_PaintArea(SDC& dc, bool markers) const
{
  BoundsBuilder area;
  const int size = Qry_MarkSize(dc);
  // The reference points' markers and, under the label font, their labels and the markers' boxes.
  PaintWithFmLabelFont(dc, Qry_Style(), GetTriangNetFontHeight(dc), [&] {
    for (const auto& member : m_refs.Qry_Members())
      if (auto* point = dynamic_cast<kRefPt*>(member.get())) {
        area.Add(point->Qry_DeviceBounds(dc));
        if (point->Qry_MarkerBox().IsNull())
          point->Exec_CalcBoxes(dc, size);
        area.Add(point->Qry_LabelBox());
      }
    if (markers)
      for (const auto& member : m_markers.Qry_Members())
        if (auto* marker = dynamic_cast<kMarkerTrPt*>(member.get())) {
          if (marker->Qry_MarkerBox().IsNull())
            marker->Exec_CalcBoxes(*this, dc, size);
          area.Add(marker->Qry_MarkerBox());
          area.Add(marker->Qry_LabelBox());
        }
  });
  // The highlight lies within the half circle over AB on the side of its apex.
  const kRefPt* first = nullptr;
  const kRefPt* second = nullptr;
  if (Qry_Highlight(first, second)) {
    const SPoint a = first->Qry_Position();
    const SPoint b = second->Qry_Position();
    if (a != b)
      area.Add(olArc(a, b, HighlightApex(a, b)).Qry_BoundingRect());
  }
  return area.Qry_Bounds();
}

SRect kTriangNet::Qry_InvalidBounds(SDC& dc, int) const
{
  return Qry_PaintArea(dc, true);
}

void kTriangNet::Exec_UnionInvalidBounds(SDC& dc, int flag, SRect& bounds) const
{
  if (!dc.Qry_ReducedDetail() && (m_netFlags & kPrintMarkers) != 0)
    kShape::Exec_UnionInvalidBounds(dc, flag, bounds);
}
