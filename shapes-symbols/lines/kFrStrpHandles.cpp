// The free stripe's grips and their drags: the profile's handles and a split grip at every boundary
// between two patterns; a drag moves the whole stripe, one handle of the profile, or a boundary,
// which settles among the other boundaries when the button comes up.
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/StripeBoundaryDrag.h"
#include "shapes/styles/DragTrackerView.h"
#include "shapes/styles/ksDragTracker.h"

namespace {
// The handle kind that moves the whole stripe.
constexpr int kMoveStripeKind = 1;

// What a drag of the stripe does.
enum class StripeDrag {
  kNone,          // no drag tracker or no figure: nothing happens
  kMoveStripe,    // the whole stripe follows the mouse
  kMoveBoundary,  // the start of one pattern follows the mouse along the stripe
  kMoveHandle,    // one handle of the profile follows the mouse
};

StripeDrag StripeDragOf(const ksDragTracker* tracker, bool hasFigure)
{
  if (tracker == nullptr || !hasFigure)
    return StripeDrag::kNone;
  switch (tracker->Qry_DragKind()) {
  case kMoveStripeKind:
    return StripeDrag::kMoveStripe;
  case IStripeFigure::kBoundaryHandle:
    return StripeDrag::kMoveBoundary;
  default:
    return StripeDrag::kMoveHandle;
  }
}
}  // namespace

void kFrStrp::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  if (!m_figure)
    return;
  m_figure->Exec_BuildHandles(dc, handles);
  m_stripe->Qry_BoundaryHandles(dc, handles);
}

bool kFrStrp::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  if (!m_figure)
    return false;
  const CHandlePoint* handle = Qry_HitHandle(point, context);
  if (handle == nullptr)
    return false;
  const SPoint at = handle->Qry_Position();
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  if (!m_figure->Qry_HandleAt(at, kind, index, angle))
    return false;
  // A boundary drag starts where the boundary lies: that is where its pattern is moved from when
  // the drag ends, wherever on the grip it was taken.
  const SPoint start = kind == IStripeFigure::kBoundaryHandle ? at : point;
  return Exec_BeginFigureHandleDrag(*this, context, start, kind, index, angle) != nullptr;
}

void kFrStrp::Draw_Tracking(SDC& dc)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  // Exclusive-or drawing, so that drawing the same feedback again takes it away.
  const DrawStateGuard feedback(dc, FeedbackStyle());
  switch (StripeDragOf(tracker, m_figure != nullptr)) {
  case StripeDrag::kNone:
    return;
  case StripeDrag::kMoveBoundary:
    Draw_BoundaryGrip(dc, *m_stripe, tracker->Qry_HandleIndex());
    return;
  case StripeDrag::kMoveStripe:
  case StripeDrag::kMoveHandle:
    m_figure->Draw_Outline(dc);
    return;
  }
}

void kFrStrp::Exec_DragMove(event_mouse& event, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  switch (StripeDragOf(tracker, m_figure != nullptr)) {
  case StripeDrag::kNone:
  case StripeDrag::kMoveBoundary:
    // A boundary is the stripe's own grip; its kind means nothing to the profile.
    break;
  case StripeDrag::kMoveStripe:
  case StripeDrag::kMoveHandle: {
    Exec_ConstrainFigureDrag(*m_figure, *tracker, event);
    break;
  }
  }
  kShape::Exec_DragMove(event, shape);
}

void kFrStrp::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  switch (StripeDragOf(tracker, m_figure != nullptr)) {
  case StripeDrag::kNone:
    return;
  case StripeDrag::kMoveStripe:
    // The base offsets by the point less the tracker's last point, which becomes the point.
    kShape::Exec_DragTo(point, shape);
    return;
  case StripeDrag::kMoveBoundary:
  case StripeDrag::kMoveHandle:
    // The stripe figure moves a boundary's pattern start, or hands a profile handle to the profile.
    m_figure->Exec_MoveHandle(point, tracker->Qry_DragKind(), tracker->Qry_HandleIndex(), tracker->Qry_Value());
    tracker->SetCurrentPoint(point);
    Exec_ResetHandles();
    return;
  }
}

bool kFrStrp::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  switch (StripeDragOf(tracker, m_figure != nullptr)) {
  case StripeDrag::kNone:
    break;
  case StripeDrag::kMoveBoundary:
    Exec_SettleBoundaryDrag(*this, *m_stripe, *tracker, event, [this] { m_figure->Exec_ReleaseCache(0); });
    break;
  case StripeDrag::kMoveStripe:
  case StripeDrag::kMoveHandle:
    m_figure->Exec_ReleaseCache(0);
    break;
  }
  return kShape::Exec_EndDrag(event, machine);
}
