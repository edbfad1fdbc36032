// Dragging a structure: the body moves it and the rotation handle turns it, both shown on its frame
// and recorded at the end as a move or turn that the dependents following it share; a drag on the
// focus member is the member's own, recorded on the structure as one change.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/DiscardingMachine.h"
#include "shapes/shape/DependentCarry.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/WallMath.h"
#include "structures/walls/seWall.h"

#include <cmath>
#include <numbers>

namespace {
// The drag kinds of the structure's own tracker.
enum DragKind : std::int32_t { kMoveDrag = 1 };
constexpr UINT kMoveTitle = 5553;
constexpr UINT kRotateTitle = 7102;
}  // namespace

bool scStructure::Qry_MemberDragging(kShape*& member) const
{
  return Qry_FocusMember(member) && member->Qry_IsDragging();
}

ksDragTracker* scStructure::Exec_BeginDrag(event_mouse& event)
{
  Exec_HoverMember(event);
  SDC* dc = Qry_EventDC(event.context);
  const SRect rect = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, rect, kMoveDrag, event.point);
  if (tracker == nullptr)
    return nullptr;
  kShape* focus = nullptr;
  if (Qry_FocusMember(focus)) {
    // The member decides; the structure's tracker keeps the structure as the drag found it.
    if (focus->Exec_BeginDrag(event) == nullptr) {
      Qry_Style().Exec_RemoveDragTracker();
      return nullptr;
    }
    return tracker;
  }
  if (dc != nullptr)
    Exec_EraseAllDimLines(*dc);
  tracker->SetCurrentPoint(event.point);
  return tracker;
}

void scStructure::Exec_DragMove(event_mouse& event, kShape* shape)
{
  kShape* member = nullptr;
  if (Qry_MemberDragging(member))
    member->Exec_DragMove(event, this);
  else
    kShape::Exec_DragMove(event, shape);
}

void scStructure::Exec_DragTo(const SPoint& point, kShape* shape)
{
  kShape* member = nullptr;
  if (Qry_MemberDragging(member)) {
    member->Exec_DragTo(point, this);
    return;
  }
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  switch (tracker->Qry_DragKind()) {
  case kMoveDrag: {
    // The frame follows the pointer from the last point.
    const SPoint delta = PointDifference(point, tracker->Qry_CurrentPoint());
    m_frame.Exec_Offset(delta.x, delta.y);
    tracker->SetCurrentPoint(point);
    break;
  }
  case kRotateDragKind: {
    // The frame turns so that its rotation is the pointer's snapped direction from the centre.
    const double angle = SnapRotationAngle(ReverseLineAngle(tracker->Qry_Pivot(), point));
    m_frame.Exec_Rotate(angle - m_frame.Qry_Rotation());
    tracker->SetCurrentPoint(point);
    break;
  }
  default:
    kShape::Exec_DragTo(point, shape);
    break;
  }
}

void scStructure::Draw_Tracking(SDC& dc)
{
  kShape* member = nullptr;
  if (Qry_MemberDragging(member)) {
    member->Draw_Tracking(dc);
    return;
  }
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  const DrawStateGuard feedback(dc, FeedbackStyle());
  const auto& corners = m_frame.Qry_Corners();
  dc.Polygon(corners.data(), corners.size());
  if (tracker != nullptr && tracker->Qry_DragKind() == kRotateDragKind) {
    const SPoint line[2] = {tracker->Qry_Pivot(), tracker->Qry_CurrentPoint()};
    dc.Polyline(line, 2);
  }
}

void scStructure::Exec_EraseTrackerDimLines(SDC* dc, kShape& member)
{
  ksDragTracker* tracker = member.Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  // Drawn once more, the tracker's exclusive-or lines leave the overlay.
  if (dc != nullptr)
    tracker->Exec_DrawDimLines(*dc);
  ksDragTracker::DimLines none;
  tracker->SetDimLines(none);
}

bool scStructure::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return false;
  kShape* member = nullptr;
  if (Qry_MemberDragging(member)) {
    // The record holds the structure before the drag: the state after is kept, the one before
    // loaded and snapshotted, and the state after loaded again.
    const GlobalBlock after = SaveToGlobalMem();
    LoadFromGlobalMem(tracker->Qry_Snapshot());
    GlobalBlock before = SaveObjectToGlobalMem(*this);
    LoadFromGlobalMem(after);
    DiscardingMachine scratch(machine.Qry_Drawing(), machine.Qry_PathLayer(), machine.Qry_IdPath());
    kShape* focus = nullptr;
    if (Qry_FocusMember(focus)) {
      Exec_EraseTrackerDimLines(Qry_EventDC(event.context), *focus);
      focus->Exec_EndDrag(event, scratch);
    }
    Qry_Style().Exec_RemoveDragTracker();
    if (dynamic_cast<seWall*>(focus) != nullptr)
      Exec_SortWalls();
    Exec_RecordMorph(machine, std::move(before), kMoveTitle);
    return true;
  }
  if (SDC* dc = Qry_EventDC(event.context))
    Draw_Tracking(*dc);
  const std::int32_t kind = tracker->Qry_DragKind();
  CmdRequest request;
  if (kind == kRotateDragKind) {
    // The turn from the handle's direction at the start to the pointer's, about the centre.
    const double angle = SnapRotationAngle(ReverseLineAngle(tracker->Qry_Pivot(), tracker->Qry_CurrentPoint()));
    request = machine.MakeRequest("kCmdRotate", kRotateTitle);
    // The same turn within a half turn either way: a level handle starts at 2 pi, not 0.
    request.angle = std::remainder(angle - tracker->Qry_Value(), 2.0 * std::numbers::pi);
    request.centre = tracker->Qry_Pivot();
  } else {
    // The move: how far the frame's centre went from where the walls still are.
    const cfRect home = Qry_FrameRect();
    request = machine.MakeRequest("kCmdOffset", kMoveTitle);
    request.offset = PointDifference(m_frame.Qry_FigureCenter(), home.Qry_FigureCenter());
  }
  m_frame = Qry_FrameRect();
  Qry_Style().Exec_RemoveDragTracker();
  if (kind == kRotateDragKind || !TakeMovesAloneMark(*this))
    Exec_CarryToDependents(machine, request);
  machine.Exec_AddCmd(std::move(request));
  return true;
}
