/*
 * Implements a shape that consists of one position and two marker kinds. The geometric operations
 * change the position alone; the marker's size is worked out from the device context at each
 * paint, so scaling the shape moves it without enlarging the marker. Normal drawing, handle
 * drawing and tracking all end in Exec_PaintMarker, and Qry_DeviceBounds uses the same size to
 * find the area that marker covers.
 */
#include "measure/stations/kFMPt.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/stations/FmMarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(kFMPt, kShape, SerialSchemaOf("kFMPt"))

namespace {
// Painting and Qry_DeviceBounds share this size; if they differed, the box would no longer match
// the painted marker.
constexpr int kFmPtMarkerPoints = 4;
constexpr int kFmPtCursor = 32515;
constexpr int kFmPtHandleKind = 3;
}  // namespace

kFMPt::kFMPt(const SPoint& position) : m_position(position), m_mark(kFmMarkPlus), m_outline(kFmOutlineCircle) {}

void kFMPt::SetKinds(std::int32_t mark, std::int32_t outline)
{
  m_mark = mark;
  m_outline = outline;
}

void kFMPt::Exec_PaintMarker(SDC& dc) const
{
  PaintFmMarker(dc, m_position, FmMarkSize(dc, kFmPtMarkerPoints), m_mark, m_outline);
}

void kFMPt::Serialize(CArchive& ar)
{
  // Loading must read in the order of storing: schema byte, base part, kinds, position. The schema
  // read here decides whether the two kind bytes are present.
  const BYTE schema = SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  if (ar.IsStoring()) {
    // One byte per kind, so values from 0 to 255 come back unchanged.
    ar << static_cast<BYTE>(m_mark) << static_cast<BYTE>(m_outline);
  } else if (schema >= 2) {
    // The kinds go through BYTE variables because the members are 32 bits wide, and extracting
    // straight into them would consume more than the two stored bytes.
    BYTE mark = 0;
    BYTE outline = 0;
    ar >> mark >> outline;
    m_mark = mark;
    m_outline = outline;
  } else {
    m_mark = kFmMarkPlus;
    m_outline = 0;
  }
  SerializeContents(ar);
}

void kFMPt::SerializeContents(CArchive& ar)
{
  m_position.Serialize(ar);
}

void kFMPt::Exec_Transform(const SMatrix& matrix)
{
  m_position.Transform(matrix);
}

void kFMPt::Exec_Scale(double factor)
{
  m_position.Scale(factor);
}

void kFMPt::Exec_Offset(const SPoint& delta)
{
  m_position.Offset(delta);
}

void kFMPt::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_position.RotateAbout(radians, centre);
}

void kFMPt::Draw(SDC& dc)
{
  // The guard applies the shape's style for the painting and puts the device context back
  // afterwards. Draw_Tracking goes without it and paints with the state its caller has set.
  kDCStateGuard guard(dc, Qry_Style());
  Exec_PaintMarker(dc);
  guard.Restore();
}

void kFMPt::Draw_Handles(SDC& dc)
{
  Draw(dc);
}

void kFMPt::Draw_Tracking(SDC& dc)
{
  Exec_PaintMarker(dc);
}

SRect kFMPt::Qry_DeviceBounds(SDC& dc) const
{
  return FmMarkerBox(m_position, FmMarkSize(dc, kFmPtMarkerPoints));
}

SRect kFMPt::Qry_Bounds() const
{
  // An empty rectangle at the position: the marker's extent depends on a device, which this method
  // does not have.
  return SRect(m_position.x, m_position.y, m_position.x, m_position.y);
}

SRect kFMPt::Qry_InvalidBounds(SDC& dc, int) const
{
  return Qry_DeviceBounds(dc);
}

void kFMPt::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  handles.push_back(
      std::make_unique<CCircleHandlePoint>(m_position, m_position, this, kFmPtCursor, kFmPtHandleKind, 0, dc));
}

SPoint kFMPt::Qry_Center() const
{
  return m_position;
}

bool kFMPt::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // The tolerance reaches at least half the line width beyond the line, rounded up to whole units.
  const double raised = std::max(tolerance, Qry_Style().Qry_LineProfile() / 2.0 + 1.0);
  // With a line profile of 5 and a tolerance of 2, the reach is max(2, 3.5) rounded up to 4. The
  // cap keeps a huge tolerance within what the integer cast can represent.
  const double reach = std::min(std::ceil(raised), static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  const std::int64_t t = static_cast<std::int64_t>(reach);
  // Tests a square, not a circle: with a reach of 4, a point 4 away on both axes is near. The
  // 64-bit differences cannot overflow for coordinates at opposite ends of the 32-bit range.
  return std::abs(std::int64_t{point.x} - m_position.x) <= t && std::abs(std::int64_t{point.y} - m_position.y) <= t;
}

double kFMPt::Qry_Distance(const SPoint& point) const
{
  return SPoint::Distance(point, m_position);
}

bool kFMPt::Exec_BeginHandleDrag(const SPoint&, kDrawWndContext&)
{
  return false;
}

std::unique_ptr<kShape> kFMPt::Clone() const
{
  auto copy = std::make_unique<kFMPt>(m_position);
  copy->SetKinds(m_mark, m_outline);
  return copy;
}

UINT kFMPt::Qry_PropertyDialogId() const
{
  return 0;
}

UINT kFMPt::Qry_TypeNameId() const
{
  return 0;
}
