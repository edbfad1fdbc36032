/*
 * Implements a fixed drawing point that paints itself as a marker with an optional label and
 * answers hit tests from what it last painted. The paint methods fill two cached boxes when the
 * marker box is empty, then draw from them, and Qry_IsNear reads the same boxes. Transforming,
 * scaling, rotating, loading and resetting handles empty the boxes so that the next paint measures
 * again, while a plain shift moves them along. New code that changes the position must do one or
 * the other.
 */
#include "measure/triangulation/kRefPt.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/stations/FmMarker.h"

IMPLEMENT_SERIAL(kRefPt, kShape, SerialSchemaOf("kRefPt"))

namespace {
constexpr int kRefPtCursor = 32515;
constexpr int kRefPtHandleKind = 3;
// The device-pixel marker: a circle of this many points' radius, a cross reaching 2 pixels back
// and 3 pixels on from the centre.
constexpr int kRefPtPixelRadiusPoints = 4;
constexpr int kRefPtPointsPerInch = 72;
constexpr int kRefPtCrossBack = 2;
constexpr int kRefPtCrossOn = 3;
}  // namespace

kRefPt::kRefPt() : kRefPt(SPoint()) {}

kRefPt::kRefPt(const SPoint& position) : m_position(position), m_mark(kFmMarkPlus), m_outline(kFmOutlineCircle) {}

void kRefPt::SetKinds(std::int32_t mark, std::int32_t outline)
{
  m_mark = mark;
  m_outline = outline;
}

void kRefPt::Exec_ClearBoxes()
{
  m_markerBox = SRect();
  m_labelBox = SRect();
}

void kRefPt::Exec_CalcBoxes(SDC& dc, int size)
{
  m_markerBox = FmMarkerBox(m_position, size);
  m_labelBox = FmLabelBox(dc, m_position, size, m_label);
}

void kRefPt::Exec_PaintMarker(SDC& dc) const
{
  const SPoint centre = m_markerBox.Qry_Center();
  if (!dc.Qry_DeviceSizeMode() || m_outline != kFmOutlineCircle || m_mark != kFmMarkPlus || dc.Qry_LinePattern() != 0) {
    PaintFmMarker(dc, centre, m_markerBox.Width() / 2, m_mark, m_outline);
    return;
  }
  // A circle of 4 points' radius in device pixels around the centre's pixel, one pixel wider on the
  // right and bottom as the device fills up to but excluding the far edges, then a short cross.
  const int c = MulDiv(kRefPtPixelRadiusPoints, dc.Qry_PixelsPerInchY(), kRefPtPointsPerInch);
  const POINT p = dc.WorldToDevice(centre);
  // At 96 pixels per inch, c is 4 * 96 / 72 = 5, so the rectangle runs from p - 5 to p + 6 and
  // covers 5 pixels on either side of the centre pixel.
  const RECT circle{p.x - c, p.y - c, p.x + c + 1, p.y + c + 1};
  dc.DeviceEllipse(circle);
  dc.DeviceLine(POINT{p.x, p.y - kRefPtCrossBack}, POINT{p.x, p.y + kRefPtCrossOn});
  dc.DeviceLine(POINT{p.x - kRefPtCrossBack, p.y}, POINT{p.x + kRefPtCrossOn, p.y});
}

void kRefPt::DrawWithLabel(SDC& dc, int size)
{
  if (m_markerBox.IsNull())
    Exec_CalcBoxes(dc, size);
  Exec_PaintMarker(dc);
  if (!m_label.empty()) {
    const SPoint centre = m_labelBox.Qry_Center();
    dc.TextOut(centre.x, centre.y, m_label);
  }
}

void kRefPt::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  if (ar.IsStoring()) {
    // One byte holds each kind, so values from 0 to 255 survive storing; 256 would come back as 0.
    ar << static_cast<BYTE>(m_mark) << static_cast<BYTE>(m_outline) << m_label << m_description;
  } else {
    // The members are 32 bits wide, so loading goes through BYTE variables to take exactly the
    // bytes that storing wrote.
    BYTE mark = 0;
    BYTE outline = 0;
    ar >> mark >> outline >> m_label >> m_description;
    m_mark = mark;
    m_outline = outline;
  }
  SerializeContents(ar);
}

void kRefPt::SerializeContents(CArchive& ar)
{
  m_position.Serialize(ar);
  if (ar.IsLoading())
    Exec_ClearBoxes();
}

void kRefPt::Exec_Transform(const SMatrix& matrix)
{
  m_position.Transform(matrix);
  Exec_ClearBoxes();
}

void kRefPt::Exec_Scale(double factor)
{
  m_position.Scale(factor);
  Exec_ClearBoxes();
}

void kRefPt::Exec_Offset(const SPoint& delta)
{
  m_position.Offset(delta);
  // Boxes of the last paint move with the point; empty ones stay empty.
  if (!m_markerBox.IsNull())
    m_markerBox.Offset(delta);
  if (!m_labelBox.IsNull())
    m_labelBox.Offset(delta);
}

void kRefPt::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_position.RotateAbout(radians, centre);
  Exec_ClearBoxes();
}

void kRefPt::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  // A box left by an earlier paint is used at its old size; Exec_ResetHandles empties it when the
  // size must be measured anew.
  if (m_markerBox.IsNull())
    Exec_CalcBoxes(dc, GetFmMarkSize(dc));
  Exec_PaintMarker(dc);
  guard.Restore();
}

void kRefPt::Draw_Handles(SDC& dc)
{
  Draw(dc);
}

void kRefPt::Exec_ResetHandles()
{
  kShape::Exec_ResetHandles();
  Exec_ClearBoxes();
}

void kRefPt::Draw_Tracking(SDC& dc)
{
  // Unlike Draw, tracking applies no style of its own and paints with whatever the context has
  // selected.
  if (m_markerBox.IsNull())
    Exec_CalcBoxes(dc, GetFmMarkSize(dc));
  Exec_PaintMarker(dc);
}

SRect kRefPt::Qry_DeviceBounds(SDC& dc) const
{
  // Computed afresh from the position, so it holds before the first paint as well; the label is
  // not included.
  return FmMarkerBox(m_position, GetFmMarkSize(dc));
}

SRect kRefPt::Qry_Bounds() const
{
  // Without a context the marker cannot be sized, so the bounds shrink to the position itself,
  // with no width or height.
  return SRect(m_position.x, m_position.y, m_position.x, m_position.y);
}

SRect kRefPt::Qry_InvalidBounds(SDC& dc, int) const
{
  return Qry_DeviceBounds(dc);
}

void kRefPt::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  handles.push_back(
      std::make_unique<CCircleHandlePoint>(m_position, m_position, this, kRefPtCursor, kRefPtHandleKind, 0, dc));
}

SPoint kRefPt::Qry_Center() const
{
  return m_position;
}

bool kRefPt::Qry_IsNear(const SPoint& point, double) const
{
  // Empty boxes are skipped, so nothing is hit between a change that empties them and the next
  // paint. The tolerance plays no part.
  return (!m_markerBox.IsNull() && m_markerBox.Contains(point)) || (!m_labelBox.IsNull() && m_labelBox.Contains(point));
}

double kRefPt::Qry_Distance(const SPoint& point) const
{
  return SPoint::Distance(point, m_position);
}

bool kRefPt::Exec_BeginHandleDrag(const SPoint&, kDrawWndContext&)
{
  return false;
}

std::unique_ptr<kShape> kRefPt::Clone() const
{
  auto copy = std::make_unique<kRefPt>(m_position);
  copy->SetKinds(m_mark, m_outline);
  return copy;
}
