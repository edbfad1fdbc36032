// The default drag of a selected object: a move while a drag tracker of mode 1 is in the style chain,
// recorded as one undoable command when the button comes up, with the snapping of dragged points to
// the drawing's alignment lines that the families use.
#include "core/seams/model/IDrawing.h"
#include "geometry/PointMath.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingDrawing.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksDragTracker.h"

#include <cstdint>
#include <vector>

namespace {
constexpr std::int32_t kMoveDrag = 1;
constexpr std::int32_t kRotationHandleDrag = 14;
constexpr UINT kDragTitle = 7103;

void DrawTracking(kShape& shape, const event_mouse& event)
{
  if (SDC* dc = Qry_EventDC(event.context))
    shape.Draw_Tracking(*dc);
}

// v + current - edge, saturated: the current coordinate that puts the moved edge on the line v.
std::int32_t EdgeCandidate(std::int32_t line, std::int32_t current, std::int64_t edge)
{
  return SaturateCoordinate(std::int64_t{line} + current - edge);
}
}  // namespace

ksDragTracker* kShape::Exec_BeginDrag(event_mouse& event)
{
  const SPoint start = event.anchor;
  SDC* dc = Qry_EventDC(event.context);
  const SRect rect = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, rect, kMoveDrag, start);
  tracker->SetCurrentPoint(start);
  return tracker;
}

void kShape::Exec_DragMove(event_mouse& event, kShape* shape)
{
  DrawTracking(*this, event);
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (event.IsControlDown() && !event.xSnapped && !event.ySnapped && tracker != nullptr &&
      tracker->Qry_DragKind() == kRotationHandleDrag)
    event.SetSnapPoint(SnapPointTo15Degrees(event.point, tracker->Qry_BoundsCentre()));
  Exec_DragTo(event.point, shape);
  DrawTracking(*this, event);
}

void kShape::Exec_DragTo(const SPoint& point, kShape*)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || tracker->Qry_DragKind() != kMoveDrag)
    return;
  const SPoint last = tracker->Qry_CurrentPoint();
  // Per axis: point - last, saturated to the coordinate range.
  Exec_Offset(
      SPoint(SaturateCoordinate(std::int64_t{point.x} - last.x), SaturateCoordinate(std::int64_t{point.y} - last.y)));
  tracker->SetCurrentPoint(point);
}

bool kShape::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  DrawTracking(*this, event);
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return false;
  if (event.context != nullptr)
    event.context->InvalidateWorldRect(tracker->Qry_StartRect());
  CmdRequest request = machine.MakeRequest("kCmdDrag", kDragTitle);
  request.snapshot = tracker->Exec_TakeSnapshot();
  machine.Exec_AddCmd(std::move(request));
  Qry_Style().Exec_RemoveDragTracker();
  return true;
}

void kShape::Exec_SnapToAlignLines(event_mouse& event, ksDragTracker& tracker)
{
  if (event.context == nullptr)
    return;
  IDrawing* drawing = event.context->Qry_Drawing();
  auto* editing = dynamic_cast<IEditingDrawing*>(drawing);
  if (editing == nullptr || drawing->Qry_Flag(2, IEditingDrawing::kShowAlignLines) == 0)
    return;
  std::vector<std::int32_t> xs;
  std::vector<std::int32_t> ys;
  editing->Qry_AlignPositions(xs, ys);
  switch (tracker.Qry_DragKind()) {
  case kMoveDrag: {
    const SRect bounds = Qry_Bounds();
    const SPoint last = tracker.Qry_CurrentPoint();
    // The edges moved by the displacement from the last point to the current point, in 64 bits.
    const std::int64_t dx = std::int64_t{event.point.x} - last.x;
    const std::int64_t dy = std::int64_t{event.point.y} - last.y;
    const std::int64_t left = bounds.left + dx;
    const std::int64_t right = bounds.right + dx;
    const std::int64_t top = bounds.top + dy;
    const std::int64_t bottom = bounds.bottom + dy;
    for (std::int32_t v : xs)
      event.SnapToX(EdgeCandidate(v, event.point.x, left));
    for (std::int32_t v : xs)
      event.SnapToX(EdgeCandidate(v, event.point.x, right));
    for (std::int32_t h : ys)
      event.SnapToY(EdgeCandidate(h, event.point.y, top));
    for (std::int32_t h : ys)
      event.SnapToY(EdgeCandidate(h, event.point.y, bottom));
    break;
  }
  case 2:
  case 3:
  case 5:
  case 6:
    for (std::int32_t v : xs)
      event.SnapToX(v);
    for (std::int32_t h : ys)
      event.SnapToY(h);
    break;
  default:
    break;
  }
}
