// The free stripe drawn into existence with the mouse: each mouse event of the creation goes to the
// stripe figure's profile through the chain's draw tracker, and the outline shows in exclusive-or on
// the window's feedback surface while it is drawn.
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/CreationTracking.h"
#include "shapes/styles/ksDrawTracker.h"

namespace {
// The creation's cursor wins over handle cursors up to this priority.
constexpr int kStripeCreateCursorPriority = 5;

// A right click or Escape completes the stripe without handing the event to the profile.
bool EndsStripeCreation(const event_mouse& event)
{
  return event.kind == event_mouse::kRightUp || event.kind == event_mouse::kEscape;
}
}  // namespace

void kFrStrp::Draw_CreationFeedback(kDrawWndContext* context)
{
  Draw_EventFeedback(context, [this](SDC& feedback) {
    // Exclusive-or drawing, so that drawing the outline again takes it away.
    const DrawStateGuard style(feedback, FeedbackStyle());
    m_figure->Draw_Outline(feedback);
  });
}

bool kFrStrp::Exec_CreateStep(event_mouse& event, ICmdMachine&)
{
  // The patterns and edges are laid out along the profile as drawn.
  const auto complete = [this] {
    Qry_Style().Exec_RemoveDrawTracker();
    if (m_figure)
      m_figure->Exec_ReleaseCache(0);
    return true;
  };
  // A right click or Escape completes the stripe as drawn so far; the outline on show goes with the
  // creation.
  if (EndsStripeCreation(event)) {
    if (const ksDrawTracker* shown = Qry_Style().Qry_DrawTracker();
        shown != nullptr && shown->Qry_IsActive() && m_figure)
      Draw_CreationFeedback(event.context);
    return complete();
  }
  CreationTracking creation = TrackCreation(Qry_Style());
  ksDrawTracker* tracker = creation.tracker;
  // Without a figure there is no profile to draw: the creation is over.
  if (!m_figure)
    creation.state = CreationState::kNoTracker;

  kFigure::TrackResult result = kFigure::kTrackGoOn;
  switch (creation.state) {
  case CreationState::kNoTracker:
    return complete();
  case CreationState::kStarted:
    // The outline follows the mouse.
    event.SnapToAxis(event.anchor);
    Draw_CreationFeedback(event.context);
    result = m_figure->Exec_TrackCreate(event, *tracker);
    if (result == kFigure::kTrackGoOn)
      Draw_CreationFeedback(event.context);
    break;
  case CreationState::kNotStarted:
    result = m_figure->Exec_TrackCreate(event, *tracker);
    if (result == kFigure::kTrackGoOn && tracker->Qry_IsActive())
      Draw_CreationFeedback(event.context);
    break;
  }

  if (result != kFigure::kTrackGoOn)
    return complete();
  const int cursor = tracker->Qry_IsActive() ? Qry_HoverCursor() : Qry_MoveCursor();
  if (event.context != nullptr)
    event.context->OfferCursor(cursor, kStripeCreateCursorPriority);
  return false;
}
