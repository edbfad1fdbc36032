// Editing a wire inside its circuit: the width keyword, the arrow keys, and the drags of the whole
// wire or one end in the circuit's local frame, each drag step starting again from the
// circuit's snapshot, snapping to other wires and ending with the circuit's recalculation.
#include "core/seams/model/IDrawing.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/circuits/CircuitKeys.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"
#include "structures/joins/LineMemberDrag.h"
#include "structures/joins/LineMemberWidth.h"
#include "structures/walls/WallMath.h"

#include <algorithm>

namespace {
// The circuit the command's path names above the wire: the path less its last element, looked up
// from the drawing.
kCircuit* CircuitOnPath(ICmdMachine& machine)
{
  auto* drawing = dynamic_cast<kShape*>(machine.Qry_Drawing());
  std::vector<DWORD>& path = machine.Qry_IdPath();
  if (drawing == nullptr || path.size() < 2)
    return nullptr;
  return dynamic_cast<kCircuit*>(drawing->Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()) - 1));
}

// The wires of the circuit, in member order.
std::vector<kShape*> WiresOf(const kCircuit& circuit)
{
  std::vector<kShape*> wires;
  circuit.Qry_Members().Qry_Wires(wires);
  return wires;
}
}  // namespace

void ceWire::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  Exec_AttribEvent(event, machine);
  if (event.Qry_Attrib() != "LINEWIDTH")
    return;

  LimitLineWidth(*this, event);

  kCircuit* circuit = CircuitOnPath(machine);
  if (circuit == nullptr)
    return;
  if (SDC* dc = Qry_EventDC(event.context))
    event.context->InvalidateWorldRect(circuit->Qry_InvalidBounds(*dc, 1));
  // The whole circuit takes the layer's style with the new width.
  const auto* layer = dynamic_cast<const kShape*>(machine.Qry_PathLayer());
  const kStyle style(layer != nullptr ? layer->Qry_Style() : circuit->Qry_Style());
  circuit->SetStyleDeep(style);
}

void ceWire::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  if (!IsCircuitArrowKey(event))
    return;
  const olLn before = Qry_CentreLine();
  CmdRequest offset = machine.MakeRequest("kCmdOffset", kCircuitMoveTitle);
  offset.offset = CircuitArrowDelta(event);
  machine.Exec_AddCmd(std::move(offset));
  // After the move the circuit joins the wires that touched the old line and recalculates.
  CmdRequest recalc = machine.MakeRequest("kCmdRecalcCircuit", 0);
  recalc.formerFigure = before.Clone();
  machine.Exec_AddCmd(std::move(recalc));
}

void ceWire::Exec_DragMove(event_mouse& event, kShape* shape)
{
  auto* circuit = dynamic_cast<kCircuit*>(shape);
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (circuit == nullptr || tracker == nullptr)
    return;
  const cfRect before = Qry_WorldRect();

  // Every step starts again from the circuit as the drag found it.
  if (const ksDragTracker* circuitDrag = circuit->Qry_Style().Qry_DragTracker();
      circuitDrag != nullptr && !circuitDrag->Qry_Snapshot().IsNull())
    circuit->LoadFromGlobalMem(circuitDrag->Qry_Snapshot());
  const olLn moved = Qry_CentreLine();
  const SPoint c0 = circuit->Qry_Members().Qry_WireBounds().Qry_Center();
  const double angle = circuit->Qry_Rotation();

  const std::int32_t kind = tracker->Qry_DragKind();
  Exec_NoteFreeDrag(event);
  if (kind == kDragStartGrip || kind == kDragEndGrip) {
    SnapGripAboutFixedEnd(event, kind, angle);
    // The magnetic snap: the world point against the other wires' local lines, as the program does;
    // a mouse move marks where it landed.
    if (SnapGripToOthers(event, OtherMembers(WiresOf(*circuit))) && event.kind == 0 && event.context != nullptr)
      event.context->Exec_MarkPoint(event.point);
  }
  if (kind >= kDragWhole && kind <= kDragEndGrip)
    Exec_DragTo(event.point, circuit);

  circuit->Qry_Members().Exec_JoinWires(*this, moved);
  if (angle != 0.0) {
    // The wires' centre moved: shift everything so that the other wires keep their world places.
    const SPoint c1 = circuit->Qry_Members().Qry_WireBounds().Qry_Center();
    if (c1 != c0) {
      const SPoint turned = TurnedAbout(c1, angle, c0);
      circuit->Qry_Members().Exec_OffsetAll(PointDifference(turned, c1));
    }
  }
  circuit->Exec_Recalc();

  if (SDC* dc = Qry_EventDC(event.context)) {
    DrawTrackBand(*dc, before);
    DrawTrackBand(*dc, Qry_WorldRect());
  }
}

void ceWire::Exec_DragTo(const SPoint& point, kShape* shape)
{
  const auto* circuit = dynamic_cast<const kCircuit*>(shape);
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (circuit == nullptr || tracker == nullptr)
    return;
  Exec_DragCentreLine(circuit->ToLocal(point), circuit->ToLocal(tracker->Qry_StartPoint()),
                      OtherMembers(WiresOf(*circuit)));
}
