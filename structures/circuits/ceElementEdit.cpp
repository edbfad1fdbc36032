// Editing a circuit element: the arrow keys move it along its wire by the end the moved midpoint
// comes nearer to; a drag slides it along its wire or across onto the wire nearest the pointer, the
// grabbed point keeping its place in the element, and the circuit recalculates after each step.
#include "geometry/figures/InputEvents.h"
#include "geometry/figures/cfRect.h"
#include "geometry/figures/event_mouse.h"
#include "geometry/figures/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/circuits/CircuitKeys.h"
#include "structures/circuits/ceElement.h"
#include "structures/circuits/kCircuit.h"
#include "structures/joins/CompoundFrame.h"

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

  const SPoint delta = CircuitArrowDelta(event);
  // The step as a fraction of the line: the larger of the two parts, only one of which is set.
  const double r = std::max(std::abs(static_cast<double>(delta.x)), std::abs(static_cast<double>(delta.y))) / length;
  // The line's midpoint moved by the arrow: nearer the start moves back, else (also at an equal
  // distance) forward.
  SPoint moved = m_line.Qry_MidPoint();
  moved.Offset(delta);
  const bool nearerStart =
      SquaredPointDistance(moved, m_line.Qry_Start()) < SquaredPointDistance(moved, m_line.Qry_End());
  SetPosition(nearerStart ? m_position - r : m_position + r);

  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kCircuitMoveTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void ceElement::Draw_Tracking(SDC& dc)
{
  const cfRect band = Qry_TrackRect(dc);
  dc.Polygon(band.Qry_Corners().data(), band.Qry_Corners().size());
}

ksDragTracker* ceElement::Exec_BeginDrag(event_mouse& event)
{
  ksDragTracker* tracker = kShape::Exec_BeginDrag(event);
  if (tracker == nullptr)
    return nullptr;
  // The grabbed point's foot on the segment and its distance to the middle, signed by the nearer
  // end of the segment.
  const olLn segment = Qry_Segment();
  const SPoint foot = segment.Qry_Projection(event.point);
  const SPoint middle = segment.Qry_MidPoint();
  const double d = SPoint::Distance(foot, middle);
  m_grabOffset =
      SquaredPointDistance(foot, segment.Qry_Start()) < SquaredPointDistance(foot, segment.Qry_End()) ? d : -d;
  return tracker;
}

bool ceElement::Exec_EndDrag(event_mouse&, ICmdMachine&)
{
  Qry_Style().Exec_RemoveDragTracker();
  return true;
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
    olLn line = m_line;
    circuit->Qry_NearestWire(event.point, nearest, line);
    if (nearest != 0 && nearest != m_wireId) {
      m_wireId = nearest;
      m_line = line;
    }
  }
  Exec_DragTo(event.point, shape);
  if (circuit != nullptr)
    circuit->Exec_Recalc();
  if (dc != nullptr)
    Draw_Tracking(*dc);
}

void ceElement::Exec_DragTo(const SPoint& point, kShape*)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  const double length = Qry_LineLength();
  // A wire without length gives no fraction: the element stays where it is.
  if (tracker == nullptr || tracker->Qry_DragKind() != kSlide || !(length > 0.0))
    return;
  // The pointer's distance along the line, exactly 0 or the length at the ends.
  const SPoint foot = m_line.Qry_Projection(point);
  double along = m_line.Qry_DistanceFromStart(point);
  if (foot == m_line.Qry_Start())
    along = 0.0;
  else if (foot == m_line.Qry_End())
    along = length;
  // The centre keeps the grab's distance, a third of the element's length from either end.
  const double low = (m_length / 3.0) / length;
  const double high = (length - m_length / 3.0) / length;
  const double p = (along + m_grabOffset) / length;
  // std::clamp needs low <= high; SetPosition puts a too long element in the middle anyway.
  SetPosition(low <= high ? std::clamp(p, low, high) : 0.5);
}
