// Drawing a circuit corner by corner: each click fixes the wire that follows the pointer and starts
// the next one at its end; directions snap to 15 degrees unless Ctrl is held and no aid moves the
// point while Shift is; near the first wire's start the circuit closes square, a wire squares off
// against the wires before it and lines up with the first wire's start. A right click or Enter
// completes it (abandons it with two wires or fewer), Escape takes the last wire back.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/styles/ksDrawTracker.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"
#include "structures/joins/CornerAids.h"

#include <algorithm>

namespace {
// Property 42: the length text of the last completed wire while the circuit is drawn.
constexpr WORD kCircuitLastLength = 42;
// The creation's cursor wins over handle cursors up to this priority.
constexpr int kCircuitCursorPriority = 5;

// Presses and releases of the left button show no snap marker.
bool IsLeftButtonEvent(int kind)
{
  return kind == event_mouse::kLeftDown || kind == event_mouse::kLeftUp;
}

void SetBandEnd(ceWire& wire, const SPoint& end)
{
  wire.SetCentreLine(olLn(wire.Qry_Start(), end));
}
}  // namespace

bool kCircuit::Exec_CreateStep(event_mouse& event, ICmdMachine&)
{
  m_createResult = Exec_TrackCreate(event);
  if (m_createResult == kCreateGoOn)
    return false;
  Qry_Style().Exec_RemoveDrawTracker();
  return true;
}

kFigure::TrackResult kCircuit::Exec_TrackCreate(event_mouse& event)
{
  ksDrawTracker* tracker = Qry_Style().Exec_EnsureDrawTracker();
  if (tracker == nullptr)
    return kCreateAbandoned;
  kDrawWndContext* context = event.context;
  // 1. C: the width, or three device pixels (four times that by touch) and a half more, whichever
  //    is larger; H is half of it.
  const bool hasDC = context != nullptr && context->HasDC();
  const double pixel = hasDC ? context->Qry_DC().Qry_WorldUnitsPerPixel() : 1.0;
  const int touch = context != nullptr ? context->Qry_TouchFactor() : 1;
  const std::int64_t c = std::max<std::int64_t>(Qry_Style().Qry_RawProfile(), TruncateToInt(pixel * 3.0 * touch * 1.5));
  const std::int64_t h = c / 2;
  const bool ctrl = (event.keyFlags & event_mouse::kControl) != 0;
  const bool shift = (event.keyFlags & event_mouse::kShift) != 0;
  const int kind = event.kind;
  bool closed = false;
  std::vector<ceWire*> wires = Qry_WireList();

  // 2. Escape takes the rubber band back; the wire before it follows the pointer.
  if (tracker->Qry_IsActive() && kind == event_mouse::kEscape && wires.size() > 1) {
    Exec_InvalidateWhole(context);
    m_members.Exec_Detach(wires.back()->Qry_Id());
    wires.pop_back();
  }
  // 3. While drawing, the rubber band takes the point (the circuit is not turned while drawn, so
  //    the world point is the local one).
  const bool tracking = kind == event_mouse::kMove || kind == event_mouse::kLeftDown || kind == event_mouse::kLeftUp ||
                        kind == event_mouse::kEscape;
  if (tracker->Qry_IsActive() && !wires.empty() && tracking) {
    Exec_InvalidateWhole(context);
    ceWire& band = *wires.back();
    if (!ctrl)
      event.SetSnapPoint(SnapPointTo15Degrees(event.point, band.Qry_Start()));
    SPoint point = event.point;
    bool mirrored = false;
    if (!shift) {
      SetBandEnd(band, point);
      std::vector<olLn> lines;
      for (const ceWire* wire : wires)
        lines.push_back(wire->Qry_CentreLine());
      const CornerAid aid = FindCornerAid(lines, point, {c, h, false});
      closed = aid.kind == CornerAid::kClosing;
      mirrored = aid.kind == CornerAid::kMirror;
      if (mirrored) {
        SetBandEnd(band, aid.point);
        Exec_Recalc();
      } else {
        point = aid.point;
      }
      if (aid.kind != CornerAid::kNone && !IsLeftButtonEvent(kind) && context != nullptr)
        context->Exec_MarkPoint(aid.point);
    }
    if (!mirrored) {
      if (band.Qry_End() != point)
        SetBandEnd(band, point);
      Exec_Recalc();
    }
  }

  // 4. What the event itself does.
  kFigure::TrackResult answer = kCreateGoOn;
  switch (kind) {
  case event_mouse::kMove:
    if (tracker->Qry_IsActive()) {
      Exec_InvalidateWhole(context);
      if (context != nullptr)
        context->UpdateWindow();
    }
    break;
  case event_mouse::kLeftDown: {
    if (closed)
      break;
    const SPoint point = event.point;
    PressCorner(*tracker, context, point);
    auto wire = std::make_unique<ceWire>(wires.empty() ? point : wires.back()->Qry_End(), point);
    wire->SetStyle(Qry_Style());
    m_members.AddTail(std::move(wire));
    Exec_Recalc();
    break;
  }
  case event_mouse::kLeftUp:
    if (!tracker->Qry_IsActive() || !closed)
      break;
    // The loop closes exactly: the first wire now starts where the last one ends.
    wires.front()->SetCentreLine(olLn(wires.back()->Qry_End(), wires.front()->Qry_End()));
    Exec_Recalc();
    answer = kCreateComplete;
    break;
  case event_mouse::kRightUp:
  case event_mouse::kEnter:
    // The capture goes below, with either answer.
    if (wires.size() > 2) {
      // The rubber band is no wire of the circuit.
      m_members.Exec_Detach(wires.back()->Qry_Id());
      Exec_Recalc();
      answer = kCreateComplete;
    } else {
      answer = kCreateAbandoned;
    }
    break;
  default:
    break;
  }
  if (answer != kCreateGoOn) {
    if (context != nullptr)
      context->ReleaseMouse();
    SetProperty(kCircuitLastLength, "");
  } else if (context != nullptr) {
    // The cursor while the drawing goes on.
    context->OfferCursor(tracker->Qry_IsActive() ? Qry_HoverCursor() : Qry_MoveCursor(), kCircuitCursorPriority);
  }
  return answer;
}
