// Dragging a circuit: the body moves its frame as the feedback and ends in one move that the
// dependents following it share; a drag on the member under the pointer is the member's own,
// recorded on the circuit as one change with the circuit as it was before.
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/DiscardingMachine.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/DependentCarry.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/circuits/CircuitKeys.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"
#include "structures/joins/MorphRecord.h"
#include "structures/walls/WallMath.h"

namespace {
// The drag kinds of the circuit's own tracker.
enum DragKind : std::int32_t { kMoveDrag = 1 };
}  // namespace

ksDragTracker* kCircuit::Exec_BeginDrag(event_mouse& event)
{
  kShape* member = Exec_SelectAt(event);
  if (event.context != nullptr)
    event.context->UpdateWindow();
  SDC* dc = Qry_EventDC(event.context);
  const SRect rect = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, rect, kMoveDrag, event.anchor);
  if (tracker == nullptr)
    return nullptr;
  if (member != nullptr)
    return member->Exec_BeginDrag(event);
  tracker->SetCurrentPoint(event.anchor);
  return tracker;
}

void kCircuit::Exec_DragMove(event_mouse& event, kShape* shape)
{
  if (kShape* member = Qry_SelectedMember())
    member->Exec_DragMove(event, this);
  else
    kShape::Exec_DragMove(event, shape);
}

void kCircuit::Exec_DragTo(const SPoint& point, kShape*)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || tracker->Qry_DragKind() != kMoveDrag)
    return;
  // The frame alone follows the pointer from the last point.
  const SPoint delta = PointDifference(point, tracker->Qry_CurrentPoint());
  m_frame.Exec_Offset(delta.x, delta.y);
  tracker->SetCurrentPoint(point);
}

bool kCircuit::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return false;
  if (kShape* member = Qry_SelectedMember()) {
    if (member->Qry_IsDragging() && event.context != nullptr)
      member->Exec_InvalidateIn(*event.context, 1);
    // The record holds the circuit before the drag: the state after is kept, the one the drag
    // started from read back and snapshotted, and the state after read again.
    const GlobalBlock after = SaveToGlobalMem();
    if (tracker->Qry_Snapshot().Size() != 0) {
      LoadFromGlobalMem(tracker->Qry_Snapshot());
      if (event.context != nullptr)
        member->Exec_InvalidateIn(*event.context, 1);
    }
    GlobalBlock before = SaveObjectToGlobalMem(*this);
    LoadFromGlobalMem(after);
    // The member's own end-of-drag commands are not kept: the circuit records the change.
    DiscardingMachine scratch(machine.Qry_Drawing(), machine.Qry_PathLayer(), machine.Qry_IdPath());
    member->Exec_EndDrag(event, scratch);
    Qry_Style().Exec_RemoveDragTracker();
    if (dynamic_cast<ceWire*>(member) != nullptr)
      Exec_SortWires();
    if (event.context != nullptr)
      m_members.Exec_SelectAndInvalidate(*member, *event.context);
    else
      m_members.Exec_Select(*member);
    RecordMorphShape(machine, std::move(before), kCircuitMoveTitle);
    return true;
  }
  // The body: erase the feedback; the move is how far the frame's centre went from where the
  // wires still are.
  if (SDC* dc = Qry_EventDC(event.context))
    Draw_Tracking(*dc);
  const SPoint offset = PointDifference(m_frame.Qry_FigureCenter(), Qry_Frame().Qry_FigureCenter());
  const auto move = [&] {
    CmdRequest request = machine.MakeRequest("kCmdOffset", kCircuitMoveTitle);
    request.offset = offset;
    return request;
  };
  m_frame = Qry_Frame();
  Qry_Style().Exec_RemoveDragTracker();
  machine.Exec_AddCmd(move());
  if (!TakeMovesAloneMark(*this))
    Exec_CarryToDependents(machine, move());
  return true;
}
