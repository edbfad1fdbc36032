// Editing a tag: the arrow keys move it along its line by the end the moved midpoint comes nearer
// to; a drag slides it along its line or across onto the line nearest the pointer, the grabbed
// point keeping its place in the tag, and the layout recalculates after each step.
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/circuits/CircuitKeys.h"
#include "structures/formlayout/FormKeys.h"
#include "structures/formlayout/IFormLayout.h"
#include "structures/formlayout/flElement.h"
#include "structures/joins/SpanOnLine.h"

void flElement::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  // A segment without length gives no fraction to move by: the key changes nothing.
  if (!IsCircuitArrowKey(event) || !(Qry_SegmentLength() > 0.0))
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 0);

  SetPosition(NudgedSpanPosition(Qry_Line(), Qry_Position(), FormArrowDelta(event)));

  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kFormMoveTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void flElement::Exec_DragMove(event_mouse& event, kShape* shape)
{
  SDC* dc = Qry_EventDC(event.context);
  if (Qry_Style().Qry_DragTracker() == nullptr) {
    if (dc != nullptr)
      Draw_Tracking(*dc);
    return;
  }
  if (dc != nullptr)
    Draw_Tracking(*dc);
  auto* layout = dynamic_cast<IFormLayout*>(shape);
  if (layout != nullptr) {
    // Across onto the line nearest the pointer, horizontal ones included.
    DWORD nearest = 0;
    olLn joined = Qry_Line();
    if (layout->Qry_NearestLine(event.point, nearest, joined) && static_cast<std::int32_t>(nearest) != Qry_HostId()) {
      SetLineId(static_cast<std::int32_t>(nearest));
      SetLine(joined);
    }
  }
  Exec_DragTo(event.point, shape);
  if (layout != nullptr)
    layout->Exec_Recalc();
  if (dc != nullptr)
    Draw_Tracking(*dc);
}
