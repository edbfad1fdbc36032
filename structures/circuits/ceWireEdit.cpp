// Editing a wire inside its circuit: the width keyword, the arrow keys, the grips and the drags of
// the whole wire or one end in the circuit's local frame, each drag step starting again from the
// circuit's snapshot, snapping to other wires and ending with the circuit's recalculation.
#include "core/seams/model/IDrawing.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/TouchScreenMode.h"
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
// A dragged end within this many device pixels of another wire lands on it (four times as many in
// touch-screen mode).
constexpr double kSnapPixels = 9.0;
constexpr double kSnapTouchFactor = 4.0;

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

// The other wires of the circuit, in member order.
std::vector<const kShape*> OtherWires(const kCircuit& circuit, const ceWire& self)
{
  std::vector<kShape*> wires;
  circuit.Qry_Members().Qry_Wires(wires);
  std::vector<const kShape*> others;
  for (const kShape* wire : wires)
    if (wire != &self)
      others.push_back(wire);
  return others;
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
  const olLn before = m_line;
  CmdRequest offset = machine.MakeRequest("kCmdOffset", kCircuitMoveTitle);
  offset.offset = CircuitArrowDelta(event);
  machine.Exec_AddCmd(std::move(offset));
  // After the move the circuit joins the wires that touched the old line and recalculates.
  CmdRequest recalc = machine.MakeRequest("kCmdRecalcCircuit", 0);
  recalc.formerFigure = before.Clone();
  machine.Exec_AddCmd(std::move(recalc));
}

void ceWire::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  m_worldLine.Exec_BuildHandles(dc, handles);
}

bool ceWire::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  return BeginLineGripDrag(*this, m_worldLine, point, context);
}

bool ceWire::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  m_line.Exec_ReleaseCache(0);
  return kShape::Exec_EndDrag(event, machine);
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
  const olLn moved = m_line;
  const SPoint c0 = circuit->Qry_Members().Qry_WireBounds().Qry_Center();
  const double angle = circuit->Qry_Rotation();

  const std::int32_t kind = tracker->Qry_DragKind();
  m_freeDrag = (event.keyFlags & event_mouse::kAlt) != 0;
  if (kind == kDragStartGrip || kind == kDragEndGrip) {
    SnapDraggedEnd(event, kind == kDragStartGrip ? m_worldLine.Qry_End() : m_worldLine.Qry_Start(), angle);
    // The magnetic snap: the world point against the other wires' local lines, as the program does.
    SDC* dc = Qry_EventDC(event.context);
    const double perPixel = dc != nullptr ? dc->Qry_WorldUnitsPerPixel() : 1.0;
    const double tolerance = kSnapPixels * perPixel * (IsTouchScreenMode() ? kSnapTouchFactor : 1.0);
    for (const kShape* shape : OtherWires(*circuit, *this)) {
      const auto* other = dynamic_cast<const ceWire*>(shape);
      if (other == nullptr || !(other->Qry_LocalDistance(event.point) < tolerance))
        continue;
      event.SetSnapPoint(other->m_worldLine.Qry_Projection(event.point));
      if (event.kind == 0 && event.context != nullptr)
        event.context->Exec_MarkPoint(event.point);
      break;
    }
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
  const SPoint local = circuit->ToLocal(point);
  if (tracker->Qry_DragKind() == kDragWhole)
    MoveLineWhole(m_line, PointDifference(local, circuit->ToLocal(tracker->Qry_StartPoint())), m_freeDrag,
                  OtherWires(*circuit, *this));
  else
    MoveLineGrip(m_line, local, *tracker, OtherWires(*circuit, *this));
}
