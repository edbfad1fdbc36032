/*
 * Keeps a crosswalk as an axis segment, a width across it and four extents, which are the
 * distances from the middle of the axis to the start and end of sides A and B. Exec_Rebuild
 * derives the six outline points and the two side segments from these values, so a method that
 * changes one of them has to rebuild before the outline is used again. For handle drags,
 * Exec_ConstrainHandleDrag snaps the event and records the minimum width that Exec_MoveHandle
 * later relies on.
 */
#include "geometry/figures/closed/cfCrossWalk.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/figure/MeasurementText.h"
#include "geometry/figures/handles/CArrowHandlePoint.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <cmath>
#include <ostream>

IMPLEMENT_SERIAL(cfCrossWalk, closedFigure, SerialSchemaOf("cfCrossWalk"))

namespace {
constexpr UINT kCrossWalkName = 5036;
constexpr UINT kCrossWalkHint = 5073;
constexpr int kCrossWalkCursor = 4290;
constexpr UINT kCrossWalkWidthCaption = 5694;
// Schema 2 added the street id and schema 3 the end angles; Serialize still reads the older
// layouts.
constexpr BYTE kCrossWalkSchema = 3;
constexpr std::int32_t kNewExtent = 5;
constexpr int kAxisStartHandle = 2;
constexpr int kAxisEndHandle = 3;
constexpr int kArrowPriority = 3;

// The length that a segment from (0, 0) to (value, 0) has after `change` moved its ends.
template <class Change>
std::int32_t MappedLength(std::int32_t value, Change change)
{
  // Both ends are mapped, so a shift drops out and only the change of length remains. Scaling by 2
  // turns 5 into 10.
  olLn segment(SPoint(0, 0), SPoint(value, 0));
  change(segment);
  return RoundToInt(segment.Qry_Length());
}

// The distance from the point to the infinite line through a and b; the distance to a when they
// coincide.
double DistanceToLine(const SPoint& point, const SPoint& a, const SPoint& b)
{
  const double length = SPoint::Distance(a, b);
  // Coinciding points define no line, and the division below would be by zero.
  if (length == 0.0)
    return SPoint::Distance(point, a);
  // |cross product of a->b and a->point| is the parallelogram's area; over the base, its height.
  const double dx = static_cast<double>(b.x) - a.x;
  // Widening to double before subtracting keeps distant points from overflowing an integer
  // difference.
  const double dy = static_cast<double>(b.y) - a.y;
  const double px = static_cast<double>(point.x) - a.x;
  const double py = static_cast<double>(point.y) - a.y;
  // For a line from (0, 0) to (10, 0) and the point (3, 4) this is |10 * 4 - 0 * 3| / 10 = 4.
  return std::fabs(dx * py - dy * px) / length;
}
}  // namespace

cfCrossWalk::cfCrossWalk(const olLn& axis, std::int32_t width)
    : m_axis(axis), m_width(width), m_startA(kNewExtent), m_endA(kNewExtent), m_startB(kNewExtent), m_endB(kNewExtent)
{
  Exec_Rebuild();
}

cfCrossWalk::cfCrossWalk(const cfCrossWalk& other)
    : closedFigure(other),
      m_style(other.m_style),
      m_axis(other.m_axis),
      m_width(other.m_width),
      m_startA(other.m_startA),
      m_endA(other.m_endA),
      m_startB(other.m_startB),
      m_endB(other.m_endB)
{
  // Outline and sides are derived values, so they are computed afresh instead of being copied.
  Exec_Rebuild();
}

void cfCrossWalk::SetGeometry(std::int32_t width, std::int32_t startA, std::int32_t endA, std::int32_t startB,
                              std::int32_t endB, const olLn& axis)
{
  // All six values are stored before the single rebuild, so no outline is built from a mix of old
  // and new ones.
  m_width = width;
  m_startA = startA;
  m_endA = endA;
  m_startB = startB;
  m_endB = endB;
  m_axis = axis;
  Exec_Rebuild();
}

void cfCrossWalk::SetAndRebuild(std::int32_t& value, std::int32_t to)
{
  // The reference is to one of this object's own members, which lets the single-value setters
  // share the rebuild.
  value = to;
  Exec_Rebuild();
}

void cfCrossWalk::SetWidth(std::int32_t width)
{
  SetAndRebuild(m_width, width);
}

void cfCrossWalk::SetStartExtentA(std::int32_t extent)
{
  SetAndRebuild(m_startA, extent);
}

void cfCrossWalk::SetEndExtentA(std::int32_t extent)
{
  SetAndRebuild(m_endA, extent);
}

void cfCrossWalk::SetStartExtentB(std::int32_t extent)
{
  SetAndRebuild(m_startB, extent);
}

void cfCrossWalk::SetEndExtentB(std::int32_t extent)
{
  SetAndRebuild(m_endB, extent);
}

void cfCrossWalk::SetAxis(const SPoint& start, const SPoint& end)
{
  m_axis = olLn(start, end);
  Exec_Rebuild();
}

void cfCrossWalk::TrimAxis()
{
  const SPoint middle = m_axis.Qry_MidPoint();
  const olLn toStart(middle, m_axis.Qry_Start());
  const olLn toEnd(middle, m_axis.Qry_End());
  // Both helper segments start at the middle, so the extents are measured outward from it, and the
  // shorter side decides at each end. An axis from (0, 0) to (100, 0) with start extents 20 and 30
  // and end extents 40 and 40 becomes (30, 0) to (90, 0).
  m_axis = olLn(toStart.Qry_PointAtDistance(std::min(m_startA, m_startB)),
                toEnd.Qry_PointAtDistance(std::min(m_endA, m_endB)));
}

void cfCrossWalk::Exec_NextStyle(std::int32_t current)
{
  // Steps on from the style passed in, not from the stored one. The last style, kHatching, and
  // values outside the range lead back to kSideLines.
  m_style = current >= kSideLines && current < kHatching ? current + 1 : kSideLines;
}

void cfCrossWalk::Exec_Rebuild()
{
  // A and B lie half the width (integer halving) to the left and right of the axis midpoint.
  const SPoint middle = m_axis.Qry_MidPoint();
  // An odd width loses one unit: 7 gives 3 on either side, so A and B end up 6 apart.
  const std::int32_t half = m_width / 2;
  const SPoint a = m_axis.Qry_PerpendicularPoint(middle, half);
  const SPoint b = m_axis.Qry_PerpendicularPoint(middle, -half);
  // The left normal of A -> B points toward the axis end, so positive distances along it reach
  // toward the end and negative ones toward the start.
  const olLn across(a, b);
  // The points run once around the shape: start of A, start of B, B, end of B, end of A, A. With y
  // upward, an axis from (0, 0) to (100, 0), width 40 and extents of 10 give (40, 20), (40, -20),
  // (50, -20), (60, -20), (60, 20) and (50, 20). Handle code depends on these indices, so the
  // order must stay.
  m_outline[0] = across.Qry_PerpendicularPoint(a, -static_cast<double>(m_startA));
  m_outline[1] = across.Qry_PerpendicularPoint(b, -static_cast<double>(m_startB));
  m_outline[2] = b;
  m_outline[3] = across.Qry_PerpendicularPoint(b, m_endB);
  m_outline[4] = across.Qry_PerpendicularPoint(a, m_endA);
  m_outline[5] = a;
  // Both sides run in the direction of the axis, which the left-turn tests on them rely on.
  m_sideA = olLn(m_outline[0], m_outline[4]);
  m_sideB = olLn(m_outline[1], m_outline[3]);
}

void cfCrossWalk::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kCrossWalkSchema);
  m_axis.Serialize(ar);
  if (ar.IsStoring()) {
    // The order of the fields is the archive format and has to match the reading branch below.
    ar << m_streetId << m_width << m_startA << m_endA << m_startB << m_endB << m_style;
    for (const std::int16_t angle : m_endAngles)
      ar << angle;
    return;
  }
  // Schema 1 has no street id, so the member is cleared rather than keeping the value it had
  // before loading.
  m_streetId = 0;
  if (schema > 1)
    ar >> m_streetId;
  ar >> m_width >> m_startA >> m_endA >> m_startB >> m_endB >> m_style;
  // Angles are cleared first for the same reason, as only schema 3 and later carry them.
  m_endAngles = {};
  if (schema >= 3) {
    for (std::int16_t& angle : m_endAngles)
      ar >> angle;
  }
  // Outline and sides are not in the archive and must be derived once all values are read.
  Exec_Rebuild();
}

UINT cfCrossWalk::Qry_NameId() const
{
  return kCrossWalkName;
}

UINT cfCrossWalk::Qry_HintTextId() const
{
  return kCrossWalkHint;
}

int cfCrossWalk::Qry_Cursor() const
{
  return kCrossWalkCursor;
}

std::string cfCrossWalk::Qry_TypeName() const
{
  return "crwalk";
}

int cfCrossWalk::Qry_HasRotationHandle() const
{
  return 0;
}

kFigure::TrackResult cfCrossWalk::Exec_TrackCreate(event_mouse& event, DrawTracker& tracker)
{
  const bool dragging = (event.kind == event_mouse::kMove && event.IsLeftButtonDown()) ||
                        (event.kind == event_mouse::kLeftUp && tracker.Qry_IsActive());
  if (dragging) {
    // Before the tracker is active it has no start point, so the event's anchor stands for the
    // fixed end of the axis.
    const SPoint previous = tracker.Qry_IsActive() ? tracker.Qry_Start() : event.anchor;
    if (event.IsControlDown())
      event.SetSnapPoint(SnapPointTo15Degrees(event.point, previous));
    else
      event.SnapToAxis(previous);
  }
  // Snapping changes the event itself, so it has to happen before the base class reads the point.
  return closedFigure::Exec_TrackCreate(event, tracker);
}

void cfCrossWalk::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  out << LoadResString(kCrossWalkWidthCaption) << scale.FormatLength(m_width);
}

bool cfCrossWalk::Qry_Contains(const SPoint& point) const
{
  if (IsPointInPolygon(point, m_outline.data(), static_cast<std::ptrdiff_t>(m_outline.size())))
    return true;
  // The axis may reach beyond the extents. This second polygon puts the axis ends between the
  // corners, adding a pointed tip at each end: with an axis 100 long and extents of 10, the tips
  // reach 50 from the middle.
  const SPoint inner[6] = {m_outline[0], m_axis.Qry_Start(), m_outline[1],
                           m_outline[3], m_axis.Qry_End(),   m_outline[4]};
  return IsPointInPolygon(point, inner, 6);
}

bool cfCrossWalk::Qry_HitTest(const SPoint& point, double tolerance) const
{
  // Only the four border lines count, so a point well inside misses; Qry_Contains answers for the
  // interior.
  return m_sideA.Qry_HitTest(point, tolerance) || m_sideB.Qry_HitTest(point, tolerance) ||
         olLn(m_outline[0], m_outline[1]).Qry_HitTest(point, tolerance) ||
         olLn(m_outline[3], m_outline[4]).Qry_HitTest(point, tolerance);
}

double cfCrossWalk::Qry_Distance(const SPoint& point) const
{
  return std::min({m_sideA.Qry_Distance(point), m_sideB.Qry_Distance(point),
                   DistancePointToSegment(point, m_outline[0], m_outline[1]),
                   DistancePointToSegment(point, m_outline[3], m_outline[4])});
}

void cfCrossWalk::Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const
{
  m_axis.Exec_BuildHandles(dc, handles);
  // The axis direction counter-clockwise; the other arrows point back, left and right of it.
  const double lineAngle = LineAngle(m_axis.Qry_Start(), m_axis.Qry_End());
  // LineAngle is subtracted from a full turn to reverse its sense of rotation. Zero is kept as it
  // is, since the subtraction would give a full turn instead.
  const double along = lineAngle == 0.0 ? 0.0 : kFullTurn - lineAngle;
  const double back = NormalizeAngle(along + kPi, kRotationSnap);
  const double left = NormalizeAngle(along + kPi / 2.0, kRotationSnap);
  const double right = NormalizeAngle(along + 3.0 * kPi / 2.0, kRotationSnap);
  // Each pair is an outline index and its arrow direction: end corners 4 and 3 point along the
  // axis, start corners 0 and 1 back, and the width points 5 and 2 away from it to the left and
  // right.
  const std::pair<int, double> arrows[] = {{4, along}, {0, back}, {1, back}, {3, along}, {5, left}, {2, right}};
  for (const auto& [index, angle] : arrows) {
    const SPoint& at = m_outline[static_cast<std::size_t>(index)];
    handles.push_back(
        std::make_unique<CArrowHandlePoint>(at, at, angle, nullptr, CHandlePoint::kCrossCursor, kArrowPriority, 0, dc));
  }
}

bool cfCrossWalk::Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const
{
  // Handles are matched by exact position, and the axis ends win over an outline point in the same
  // place. On a miss the output arguments stay untouched.
  if (point == m_axis.Qry_Start()) {
    kind = kAxisStartHandle;
    index = 0;
  } else if (point == m_axis.Qry_End()) {
    kind = kAxisEndHandle;
    index = 1;
  } else {
    // The first match wins when points coincide. With a start extent of 0 on side A, indices 0 and
    // 5 share a place and the extent handle is found, whereas an end extent of 0 on side B yields
    // width handle 2 rather than 3.
    const auto found = std::find(m_outline.begin(), m_outline.end(), point);
    if (found == m_outline.end())
      return false;
    index = static_cast<int>(found - m_outline.begin());
    kind = index == 2 || index == 5 ? kWidthHandle : kExtentHandle;
  }
  angle = 0.0;
  return true;
}

SRect cfCrossWalk::Qry_BoundingRect() const
{
  const std::unique_ptr<closedFigure> rect = ToRect();
  SRect bounds = rect->Qry_BoundingRect();
  // Point 5 is left out because it lies on side A between corners 0 and 4, which are both
  // included.
  for (std::size_t i = 0; i < 5; ++i)
    bounds.IncludePoint(m_outline[i]);
  bounds.IncludePoint(m_axis.Qry_Start());
  bounds.IncludePoint(m_axis.Qry_End());
  return bounds;
}

SPoint cfCrossWalk::Qry_Center() const
{
  return m_axis.Qry_MidPoint();
}

std::unique_ptr<kFigure> cfCrossWalk::Clone() const
{
  return std::make_unique<cfCrossWalk>(*this);
}

void cfCrossWalk::Exec_Transform(const SMatrix& matrix)
{
  // Which side of the axis side A lies on, before and after.
  const SPoint startBefore = m_axis.Qry_Start();
  const SPoint endBefore = m_axis.Qry_End();
  // The middle of side A must be taken before the axis is transformed, as it is compared with the
  // old axis below.
  const SPoint sideMiddle = m_sideA.Qry_MidPoint();
  SPoint sideMiddleAfter = sideMiddle;
  sideMiddleAfter.Transform(matrix);
  m_axis.Exec_Transform(matrix);
  const auto transform = [&matrix](olLn& segment) { segment.Exec_Transform(matrix); };
  m_width = MappedLength(m_width, transform);
  const std::int32_t startA = MappedLength(m_startA, transform);
  const std::int32_t endA = MappedLength(m_endA, transform);
  const std::int32_t startB = MappedLength(m_startB, transform);
  const std::int32_t endB = MappedLength(m_endB, transform);
  // A mirroring matrix moves the old side A to the other side of the axis, but Exec_Rebuild puts A
  // on the left again. Swapping the A and B extents in that case keeps each length on the edge it
  // belonged to.
  const bool stayed = IsLeftTurn(m_axis.Qry_Start(), m_axis.Qry_End(), sideMiddleAfter) ==
                      IsLeftTurn(startBefore, endBefore, sideMiddle);
  m_startA = stayed ? startA : startB;
  m_endA = stayed ? endA : endB;
  m_startB = stayed ? startB : startA;
  m_endB = stayed ? endB : endA;
  Exec_Rebuild();
}

void cfCrossWalk::Exec_Scale(double factor)
{
  m_axis.Exec_Scale(factor);
  const auto scale = [factor](olLn& segment) { segment.Exec_Scale(factor); };
  for (std::int32_t* value : {&m_width, &m_startA, &m_endA, &m_startB, &m_endB})
    *value = MappedLength(*value, scale);
  Exec_Rebuild();
}

int cfCrossWalk::Exec_Offset(int dx, int dy)
{
  // Moving the axis is enough, since the extents and the width are lengths relative to it.
  const int result = m_axis.Exec_Offset(dx, dy);
  Exec_Rebuild();
  return result;
}

void cfCrossWalk::Exec_RotateAround(double angle, const SPoint& pivot)
{
  m_axis.Exec_RotateAround(angle, pivot);
  Exec_Rebuild();
}

void cfCrossWalk::Exec_FlipHorzAbout(int a)
{
  m_axis.Exec_FlipHorzAbout(a);
  Exec_Rebuild();
}

void cfCrossWalk::Exec_FlipVertAbout(int a)
{
  m_axis.Exec_FlipVertAbout(a);
  Exec_Rebuild();
}

void cfCrossWalk::Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker&)
{
  if (drag.event != nullptr && (drag.kind == kAxisStartHandle || drag.kind == kAxisEndHandle)) {
    // Snapping is measured from the end that stays put, the one opposite the dragged handle.
    const SPoint fixedEnd = drag.kind == kAxisStartHandle ? m_axis.Qry_End() : m_axis.Qry_Start();
    if (drag.event->IsControlDown())
      drag.event->SetSnapPoint(SnapPointTo15Degrees(drag.event->point, fixedEnd));
    else
      drag.event->SnapToAxis(fixedEnd);
  }
  if (drag.event != nullptr && drag.event->context != nullptr && drag.event->context->HasDC())
    m_dragLimit = drag.event->context->Qry_DC().Qry_Scale().UnitsToLogical(1.0, kDgmScale::kFoot);
  drag.limit = m_dragLimit;
}

int cfCrossWalk::Exec_MoveHandle(const SPoint& point, int kind, int index, double angle)
{
  switch (kind) {
  case kAxisStartHandle:
  case kAxisEndHandle: {
    const olLn before = m_axis;
    m_axis.Exec_MoveHandle(point, kind, index, angle);
    // An axis of no length has no direction to build the outline from, so such a move is undone.
    if (m_axis.Qry_Start() == m_axis.Qry_End()) {
      m_axis = before;
      return 0;
    }
    // Moving an axis end resets all four extents to half the new length, replacing values set one
    // by one before: an axis 90 long gives 45 each.
    const std::int32_t half = RoundToInt(m_axis.Qry_Length() / 2.0);
    m_startA = m_endA = m_startB = m_endB = half;
    Exec_Rebuild();
    return 0;
  }
  case kWidthHandle:
    // Side B's handle may not cross side A (to its left), side A's may not cross side B.
    if (index == 2 && !IsLeftTurn(m_outline[0], m_outline[4], point))
      MoveWidthHandle(point, m_outline[0], m_outline[4], 0);
    else if (index == 5 && IsLeftTurn(m_outline[1], m_outline[3], point))
      MoveWidthHandle(point, m_outline[1], m_outline[3], 1);
    return 0;
  case kExtentHandle: {
    // Extents are straight distances from A or B to the pointer, not projections onto the side.
    // With A at (0, 0) and the pointer at (3, 4) the extent becomes 5.
    const double fromA = SPoint::Distance(m_outline[5], point);
    const double fromB = SPoint::Distance(m_outline[2], point);
    std::int32_t startA = m_startA;
    std::int32_t endA = m_endA;
    std::int32_t startB = m_startB;
    std::int32_t endB = m_endB;
    if (index == 0)
      startA = RoundToInt(fromA);
    else if (index == 4)
      endA = RoundToInt(fromA);
    else if (index == 1)
      startB = RoundToInt(fromB);
    else if (index == 3)
      endB = RoundToInt(fromB);
    SetGeometry(m_width, startA, endA, startB, endB, m_axis);
    return 0;
  }
  default:
    return 1;
  }
}

void cfCrossWalk::MoveWidthHandle(const SPoint& point, const SPoint& lineStart, const SPoint& lineEnd, int fixedIndex)
{
  // The opposite corner is copied before the rebuild, because Exec_Rebuild spreads the new width
  // evenly about the axis and so shifts both sides. Take side A at y = 20, the axis at 0 and a
  // width of 40, and drag B to -40: the width becomes 60 and A lands at 30. Offsetting by 20 - 30
  // = -10 returns A to 20 and puts B at -40.
  const SPoint fixed = m_outline[static_cast<std::size_t>(fixedIndex)];
  m_width = std::max(RoundToInt(DistanceToLine(point, lineStart, lineEnd)), m_dragLimit);
  Exec_Rebuild();
  const SPoint moved = m_outline[static_cast<std::size_t>(fixedIndex)];
  Exec_Offset(SaturateCoordinate(std::int64_t{fixed.x} - moved.x), SaturateCoordinate(std::int64_t{fixed.y} - moved.y));
}

void cfCrossWalk::SetFromCorners(const SPoint& first, const SPoint& second)
{
  m_axis = olLn(first, second);
  // The extents reach from the middle to the two given points; the width keeps its current value.
  const std::int32_t half = RoundToInt(SPoint::Distance(first, second) / 2.0);
  m_startA = m_endA = m_startB = m_endB = half;
  Exec_Rebuild();
}

std::unique_ptr<closedFigure> cfCrossWalk::ToRect() const
{
  // Sums of stored extents may pass the integer range: added in 64 bits and saturated.
  const std::int32_t length =
      std::max({RoundToInt(m_axis.Qry_Length()), SaturateCoordinate(std::int64_t{m_startA} + m_endA),
                SaturateCoordinate(std::int64_t{m_startB} + m_endB)});
  // The rectangle is centred on the axis and long enough for the longest of the axis, side A and
  // side B. An axis of 100 with extents 70 and 60 on one side gives 130.
  return std::make_unique<cfRect>(m_axis.Qry_MidPoint(), length, m_width,
                                  kFullTurn - LineAngle(m_axis.Qry_Start(), m_axis.Qry_End()));
}

double cfCrossWalk::Qry_Rotation() const
{
  return NormalizeAngle(kFullTurn - LineAngle(m_axis.Qry_Start(), m_axis.Qry_End()), kRotationSnap);
}

std::int32_t cfCrossWalk::Qry_Width() const
{
  // This is the size along the axis, not m_width. End extents of 30 and 40 with an axis of 101
  // give max(30, 40, 50) = 50, doubled to 100; doubling in 64 bits keeps large extents from
  // overflowing before they are saturated.
  return SaturateCoordinate(2 * std::int64_t{std::max({m_endA, m_endB, RoundToInt(m_axis.Qry_Length()) / 2})});
}

SPoint cfCrossWalk::Qry_FigureCenter() const
{
  return m_axis.Qry_MidPoint();
}

std::string cfCrossWalk::Qry_Measurements(int, std::int16_t extra) const
{
  // The sum is formed in 64 bits so that a width near the integer limit cannot overflow.
  return "_width_=" + std::to_string(std::int64_t{static_cast<std::uint16_t>(extra)} + m_width) +
         ";_rotation_=" + MeasurementDecimal(Qry_Rotation());
}
