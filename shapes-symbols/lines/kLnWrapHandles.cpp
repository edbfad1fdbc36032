// The line shape's handle drags: a hit on a cached handle starts a drag of the figure's handle kind,
// each step moves the whole line (kind 1) or the figure's handle, mirrored on a poly-arc while the
// symmetric-drag flag is set, and the end records the drag and rebuilds the terminators.
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/DragTrackerView.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksHandleCache.h"

namespace {
// The handle kind that moves the whole line.
constexpr int kMoveLineKind = 1;

// What a drag step does.
enum class LineDragStep {
  kNone,        // no drag tracker: nothing happens
  kMoveLine,    // the whole line follows the mouse
  kMoveHandle,  // one handle of the figure follows the mouse
};

LineDragStep StepOf(const ksDragTracker* tracker)
{
  if (tracker == nullptr)
    return LineDragStep::kNone;
  return tracker->Qry_DragKind() == kMoveLineKind ? LineDragStep::kMoveLine : LineDragStep::kMoveHandle;
}
}  // namespace

bool kLnWrap::Qry_HandlePointAt(kDrawWndContext* context, const SPoint& point, SPoint& position)
{
  ksHandleCache* cache = Qry_Style().Qry_HandleCache();
  if (cache == nullptr)
    if (SDC* dc = Qry_EventDC(context))
      cache = Qry_Style().Exec_EnsureHandleCache(*this, *dc);
  return cache != nullptr && cache->Qry_HandlePointAt(point, position);
}

bool kLnWrap::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  SPoint position;
  if (!Qry_HandlePointAt(&context, point, position))
    return false;
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  if (!m_figure.Qry_HandleAt(position, kind, index, angle))
    return false;
  return Exec_BeginFigureHandleDrag(*this, context, point, kind, index, angle) != nullptr;
}

void kLnWrap::Exec_DragMove(event_mouse& event, kShape* shape)
{
  if (ksDragTracker* tracker = Qry_Style().Qry_DragTracker()) {
    Exec_SnapToAlignLines(event, *tracker);
    Exec_ConstrainFigureDrag(m_figure, *tracker, event);
  }
  kShape::Exec_DragMove(event, shape);
}

void kLnWrap::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  switch (StepOf(tracker)) {
  case LineDragStep::kNone:
    return;
  case LineDragStep::kMoveLine:
    // The base offsets by the point less the tracker's last point, which becomes the point.
    kShape::Exec_DragTo(point, shape);
    return;
  case LineDragStep::kMoveHandle: {
    const int kind = tracker->Qry_DragKind();
    const int index = tracker->Qry_HandleIndex();
    const double angle = tracker->Qry_Value();
    m_figure.Exec_MoveHandle(point, kind, index, angle);
    if (Qry_Flag(1, ShapeFlag::kSymmetricDrag) != 0)
      if (auto* polyArc = dynamic_cast<olPolyArc*>(m_figure.Qry_Inner()))
        polyArc->Exec_MoveMirrorVertex(point, kind, index, angle);
    tracker->SetCurrentPoint(point);
    Exec_ResetHandles();
    return;
  }
  }
}

bool kLnWrap::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  m_figure.Exec_ReleaseCache(0);
  const bool ended = kShape::Exec_EndDrag(event, machine);
  Exec_Recalc();
  return ended;
}
