// Editing a circuit element: the arrow keys move it along its wire by the end the moved midpoint
// comes nearer to; a drag slides it along its wire or across onto the wire nearest the pointer, the
// grabbed point keeping its place in the element, and the circuit recalculates after each step.
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/circuits/CircuitKeys.h"
#include "structures/circuits/ceElement.h"
#include "structures/circuits/kCircuit.h"
#include "structures/joins/SpanOnLine.h"

#include <algorithm>

void ceElement::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  if (!IsCircuitArrowKey(event))
    return;
  const double length = Qry_LineLength();
  // A wire without length gives no fraction to move by: the key changes nothing.
  if (!(length > 0.0))
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 0);

  SetPosition(NudgedSpanPosition(Qry_Line(), Qry_Position(), CircuitArrowDelta(event)));

  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kCircuitMoveTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void ceElement::Draw_Tracking(SDC& dc)
{
  const cfRect band = Qry_TrackRect(dc);
  dc.Polygon(band.Qry_Corners().data(), band.Qry_Corners().size());
}

void ceElement::Exec_DragMove(event_mouse& event, kShape* shape)
{
  if (Qry_Style().Qry_DragTracker() == nullptr)
    return;
  SDC* dc = Qry_EventDC(event.context);
  if (dc != nullptr)
    Draw_Tracking(*dc);
  auto* circuit = dynamic_cast<kCircuit*>(shape);
  if (circuit != nullptr) {
    // Across onto the wire nearest the pointer.
    DWORD nearest = 0;
    olLn line = Qry_Line();
    circuit->Qry_NearestWire(event.point, nearest, line);
    if (nearest != 0 && nearest != Qry_WireId()) {
      SetWireId(nearest);
      JoinElementShape::SetLine(line);
    }
  }
  Exec_DragTo(event.point, shape);
  if (circuit != nullptr)
    circuit->Exec_Recalc();
  if (dc != nullptr)
    Draw_Tracking(*dc);
}
