// How the callout moves: drawn into existence by dragging its leader, dragged by its grips, its box
// or as a whole, and moved, turned, mirrored, transformed and scaled as a shape. The box follows
// the leader's end at once, so that bounds stay right until the next layout measures it again.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/CreationTracking.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksDrawTracker.h"

#include <cmath>

namespace {
// Half a degree: angles this close to the ends of the turn count as 0.
constexpr double kCalloutAngleTolerance = 0.0087266465;
// The reference point that carries the text's reading direction through a transformation.
constexpr std::int32_t kCalloutReferenceReach = 1000;
// The creation's cursor wins over handle cursors up to this priority.
constexpr int kCalloutCreateCursorPriority = 5;
constexpr int kCalloutCreateAbandoned = 1;

// The drags of a callout, by the tracker's mode.
enum class CalloutDrag {
  kNone = 0,     // no drag tracker
  kWhole = 1,    // the whole callout moves
  kStart = 2,    // the commented spot moves
  kBox = 3,      // the leader's end, and the box with it, moves
  kRotate = 14,  // the text turns about the box centre
  kOther,        // a mode of the base
};

CalloutDrag CalloutDragOf(const ksDragTracker* tracker)
{
  if (tracker == nullptr)
    return CalloutDrag::kNone;
  switch (tracker->Qry_DragKind()) {
  case 1:
    return CalloutDrag::kWhole;
  case 2:
    return CalloutDrag::kStart;
  case 3:
    return CalloutDrag::kBox;
  case 14:
    return CalloutDrag::kRotate;
  default:
    return CalloutDrag::kOther;
  }
}

// point - last per axis, saturated to the coordinate range.
SPoint CalloutDisplacement(const SPoint& point, const SPoint& last)
{
  return SPoint(SaturateCoordinate(std::int64_t{point.x} - last.x), SaturateCoordinate(std::int64_t{point.y} - last.y));
}
}  // namespace

// --- Creation ---

void kCallout::Draw_CreationFeedback(kDrawWndContext* context)
{
  Draw_EventFeedback(context, [this](SDC& feedback) {
    // Exclusive-or drawing, so that painting the leader again takes it away.
    const DrawStateGuard style(feedback, FeedbackStyle());
    m_leader.Draw(feedback);
  });
}

bool kCallout::Exec_CreateStep(event_mouse& event, ICmdMachine&)
{
  // The context-menu request or Escape gives the callout up.
  if (event.kind == event_mouse::kRightUp || event.kind == event_mouse::kEscape) {
    if (const ksDrawTracker* shown = Qry_Style().Qry_DrawTracker(); shown != nullptr && shown->Qry_IsActive())
      Draw_CreationFeedback(event.context);
    Qry_Style().Exec_RemoveDrawTracker();
    m_createResult = kCalloutCreateAbandoned;
    return true;
  }
  const CreationTracking creation = TrackCreation(Qry_Style());
  ksDrawTracker* tracker = creation.tracker;

  kFigure::TrackResult result = kFigure::kTrackGoOn;
  switch (creation.state) {
  case CreationState::kNoTracker:
    m_createResult = kCalloutCreateAbandoned;
    return true;
  case CreationState::kStarted:
    // The rubber band follows the mouse.
    // The pointer keeps to the axes through the point the leader started from.
    event.SnapToAxis(event.anchor);
    Draw_CreationFeedback(event.context);
    result = m_leader.Exec_TrackCreate(event, *tracker);
    if (result == kFigure::kTrackGoOn)
      Draw_CreationFeedback(event.context);
    break;
  case CreationState::kNotStarted:
    result = m_leader.Exec_TrackCreate(event, *tracker);
    if (tracker->Qry_IsActive())
      Draw_CreationFeedback(event.context);
    break;
  }
  m_stale = true;

  if (result != kFigure::kTrackGoOn) {
    m_createResult = result;
    m_box.SetCentre(m_leader.Qry_End());
    if (event.context != nullptr)
      Exec_InvalidateIn(*event.context, 1);
    Qry_Style().Exec_RemoveDrawTracker();
    return true;
  }
  const int cursor = tracker->Qry_IsActive() ? Qry_HoverCursor() : Qry_MoveCursor();
  if (event.context != nullptr)
    event.context->OfferCursor(cursor, kCalloutCreateCursorPriority);
  return false;
}

// --- Grips and drags ---

bool kCallout::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr && !m_box.Qry_Contains(point))
    return false;
  // The grips carry their drag mode; a point in the box drags the leader's end.
  const std::int32_t mode = handle != nullptr ? handle->Qry_Direction() : static_cast<std::int32_t>(CalloutDrag::kBox);
  SDC* dc = Qry_EventDC(&context);
  const SRect start = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, mode, point);
  if (tracker == nullptr)
    return false;
  tracker->SetCurrentPoint(point);
  tracker->SetPivot(m_box.Qry_Center());
  return true;
}

ksDragTracker* kCallout::Exec_BeginDrag(event_mouse& event)
{
  const SPoint start = event.anchor;
  const CalloutDrag drag = m_box.Qry_Contains(start) ? CalloutDrag::kBox : CalloutDrag::kWhole;
  SDC* dc = Qry_EventDC(event.context);
  const SRect rect = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, rect, static_cast<std::int32_t>(drag), start);
  tracker->SetCurrentPoint(start);
  return tracker;
}

void kCallout::Exec_DragMove(event_mouse& event, kShape* shape)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  switch (CalloutDragOf(tracker)) {
  case CalloutDrag::kStart:
    event.SnapToAxis(m_leader.Qry_End());
    break;
  case CalloutDrag::kBox:
    event.SnapToAxis(tracker->Qry_BoundsCentre());
    break;
  default:
    break;
  }
  kShape::Exec_DragMove(event, shape);
}

void kCallout::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  switch (CalloutDragOf(tracker)) {
  case CalloutDrag::kNone:
    return;
  case CalloutDrag::kWhole:
  case CalloutDrag::kOther:
    kShape::Exec_DragTo(point, shape);
    return;
  case CalloutDrag::kStart:
    SetLeaderStart(point);
    break;
  case CalloutDrag::kBox: {
    const SPoint delta = CalloutDisplacement(point, tracker->Qry_CurrentPoint());
    SetLeaderEnd(SPoint(SaturateCoordinate(std::int64_t{m_leader.Qry_End().x} + delta.x),
                        SaturateCoordinate(std::int64_t{m_leader.Qry_End().y} + delta.y)));
    m_box.Exec_Offset(delta.x, delta.y);
    break;
  }
  case CalloutDrag::kRotate:
    // LineAngle turns clockwise; the text angle counter-clockwise, snapped to the right angles.
    m_textAngle =
        SnapRotationAngle(NormalizeAngle(2 * kPi - LineAngle(tracker->Qry_Pivot(), point), kCalloutAngleTolerance));
    m_stale = true;
    break;
  }
  tracker->SetCurrentPoint(point);
  Exec_ResetHandles();
}

// --- Shape transformations ---

void kCallout::Exec_Offset(const SPoint& delta)
{
  m_leader.Exec_Offset(delta.x, delta.y);
  m_box.Exec_Offset(delta.x, delta.y);
  m_arrow.Exec_Offset(delta);
  m_stale = true;
}

void kCallout::Exec_Rotate(double radians)
{
  Exec_RotateAround(radians, m_leader.Qry_Start());
}

void kCallout::Exec_RotateAround(double radians, const SPoint& centre)
{
  const SPoint end = m_leader.Qry_End();
  m_leader.Exec_RotateAround(radians, centre);
  const SPoint delta = CalloutDisplacement(m_leader.Qry_End(), end);
  m_box.Exec_Offset(delta.x, delta.y);
  m_stale = true;
}

void kCallout::Exec_FlipHorzAbout(std::int32_t x)
{
  const SPoint end = m_leader.Qry_End();
  m_leader.Exec_FlipHorzAbout(x);
  const SPoint delta = CalloutDisplacement(m_leader.Qry_End(), end);
  m_box.Exec_Offset(delta.x, delta.y);
  m_stale = true;
}

void kCallout::Exec_FlipVertAbout(std::int32_t y)
{
  const SPoint end = m_leader.Qry_End();
  m_leader.Exec_FlipVertAbout(y);
  const SPoint delta = CalloutDisplacement(m_leader.Qry_End(), end);
  m_box.Exec_Offset(delta.x, delta.y);
  m_stale = true;
}

void kCallout::Exec_Transform(const SMatrix& matrix)
{
  // 1. The box centre and a point 1000 units along the text's reading direction, both mapped.
  SPoint centre = m_box.Qry_Center();
  SPoint reference(SaturateCoordinate(std::int64_t{centre.x} + kCalloutReferenceReach), centre.y);
  reference.RotateAbout(m_textAngle, centre);
  centre.Transform(matrix);
  reference.Transform(matrix);
  // 2. The mapped reading direction: from the centre toward the reference, counter-clockwise.
  m_textAngle = NormalizeAngle(kPi - LineAngle(reference, centre), kCalloutAngleTolerance);
  // 3. The leader and the arrowhead's size follow the matrix.
  m_leader.Exec_Transform(matrix);
  m_arrow.Exec_Transform(matrix);
  Exec_RebuildArrow();
  m_box.SetCentre(m_leader.Qry_End());
  m_stale = true;
}

void kCallout::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_leader.Exec_Scale(factor);
  if (m_box.Qry_Width() > 0)
    m_box.Exec_Scale(factor);
  // The size is multiplied (the built figures go), then kept between twice the line width and
  // the leader's length when the arrowhead shows.
  m_arrow.Exec_Scale(factor);
  Exec_RebuildArrow();
  m_stale = true;
}
