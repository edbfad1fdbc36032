// Drawing a street: the axis is dragged out with the street tool, with both edges shown by exclusive
// or on the window's feedback surface once the axis is longer than 10 units; the finished street is
// added as one undoable step that queues the intersection recalculation.
#include "drawing/layers/kLayer.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/seams/IFeedbackSurface.h"
#include "shapes/styles/CreationTracking.h"
#include "shapes/styles/ksDrawTracker.h"
#include "streets/components/kSCStrp.h"
#include "streets/editing/StreetEditing.h"
#include "streets/street/kStrt.h"

using namespace street_editing;

namespace {
// The creation's cursor wins over handle cursors up to this priority.
constexpr int kCreateCursorPriority = 5;
// Feedback shows only for an axis longer than this, in logical units.
constexpr double kShortestShownAxis = 10.0;
// A new street off a street layer: its stripe width's fallback and its white fill.
constexpr int kFallbackStripeWidth = 5;
constexpr COLORREF kNewStreetFill = 0xFFFFFF;
constexpr WORD kNewStreetFillType = 1;

double AxisLength(const outlineFigure* axis)
{
  return axis != nullptr ? SPoint::Distance(axis->Qry_Start(), axis->Qry_End()) : 0.0;
}
}  // namespace

void kStrt::Draw_EdgeTracking(SDC& dc)
{
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (!m_components.Qry_EdgeStripes(first, last))
    return;
  first->Draw_Tracking(dc);
  last->Draw_Tracking(dc);
}

void kStrt::Draw_CreationFeedback(kDrawWndContext* context)
{
  SDC* window = Qry_EventDC(context);
  IFeedbackSurface* surface = window != nullptr ? window->Qry_FeedbackSurface() : nullptr;
  if (surface == nullptr)
    return;
  SDC feedback(&surface->Qry_FeedbackDC(), window->Qry_Scale(), false);
  feedback.Exec_CopySettings(*window);
  // Exclusive-or drawing, so that painting the edges again takes them away.
  const DrawStateGuard style(feedback, FeedbackStyle());
  Draw_Tracking(feedback);
}

bool kStrt::Exec_CreateStep(event_mouse& event, ICmdMachine&)
{
  m_createResult = Exec_TrackCreate(event);
  return m_createResult != kFigure::kTrackGoOn;
}

kFigure::TrackResult kStrt::Exec_TrackCreate(event_mouse& event)
{
  // Escape abandons the creation at once.
  if (event.kind == event_mouse::kEscape)
    return kFigure::kTrackCancel;
  const CreationTracking creation = TrackCreation(Qry_Style());
  ksDrawTracker* tracker = creation.tracker;

  kFigure::TrackResult result = kFigure::kTrackGoOn;
  switch (creation.state) {
  case CreationState::kNoTracker:
    return kFigure::kTrackCancel;
  case CreationState::kStarted:
    // The edges follow the mouse: the feedback of the last step goes, the axis takes the step, the new
    // feedback shows.
    if (AxisLength(Qry_Axis()) > kShortestShownAxis)
      Draw_CreationFeedback(event.context);
    event.SnapToAxis(event.anchor);
    result = m_axis.Exec_TrackCreate(event, *tracker);
    Exec_Layout();
    if (result == kFigure::kTrackGoOn && AxisLength(Qry_Axis()) > kShortestShownAxis)
      Draw_CreationFeedback(event.context);
    break;
  case CreationState::kNotStarted:
    result = m_axis.Exec_TrackCreate(event, *tracker);
    // The step that starts the drag shows the edges too, so that the next step's erasing finds them.
    if (result == kFigure::kTrackGoOn && tracker->Qry_IsActive()) {
      Exec_Layout();
      if (AxisLength(Qry_Axis()) > kShortestShownAxis)
        Draw_CreationFeedback(event.context);
    }
    break;
  }

  if (result != kFigure::kTrackGoOn) {
    Qry_Style().Exec_RemoveDrawTracker();
    if (result == kFigure::kTrackDone)
      Exec_Layout();
    return result;
  }
  if (event.context != nullptr)
    event.context->OfferCursor(tracker->Qry_IsActive() ? Qry_HoverCursor() : Qry_MoveCursor(), kCreateCursorPriority);
  return result;
}

bool kStrt::Exec_FinishCreate(event_mouse& event, ICmdMachine& machine, int flag)
{
  Exec_Layout();
  if (!kShape::Exec_FinishCreate(event, machine, flag))
    return false;
  // Off a street layer the street brings its own stripe width and surface.
  const auto* layer = dynamic_cast<const kShape*>(machine.Qry_PathLayer());
  if (!machine.Qry_IdPath().empty() && layer != nullptr && !IsOfClassNamed(*layer, "kStrtLayer")) {
    const kDgmScale fallback;
    const int width = EventScale(event.context, fallback)
                          .GetLengthSetting("StreetDefaults", "StripeWidth", "4 in", kFallbackStripeWidth);
    Qry_Style().SetProfile(static_cast<WORD>(std::clamp(width, 0, 0xFFFF)));
    Qry_Style().SetFill(kNewStreetFill, kNewStreetFillType, 0);
  }
  AddRecalc(machine);
  return true;
}

void kStrt::Draw_Tracking(SDC& dc)
{
  if (Qry_IsCreating()) {
    Draw_EdgeTracking(dc);
    return;
  }
  if (kStComp* selected = Qry_SelectedComponent()) {
    if (selected->Qry_IsDragging())
      selected->Draw_Tracking(dc);
    return;
  }
  if (Qry_Style().Qry_DragTracker() != nullptr) {
    Draw_EdgeTracking(dc);
    m_axis.Draw_Outline(dc);
  }
}
