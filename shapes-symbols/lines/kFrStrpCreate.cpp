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
#include "shapes/styles/ksDrawTracker.h"

namespace {
// The creation's cursor wins over handle cursors up to this priority.
constexpr int kStripeCreateCursorPriority = 5;

// Where the creation stands when a mouse event arrives.
enum class StripeCreateState {
  kEnding,      // a right click or Escape: the stripe is complete as drawn so far
  kNoTracker,   // no draw tracker or no figure: the creation is over
  kNotStarted,  // the profile has not taken its first point
  kStarted,     // the outline follows the mouse
};

// A right click or Escape completes the stripe without handing the event to the profile.
bool EndsStripeCreation(const event_mouse& event)
{
  return event.kind == event_mouse::kRightUp || event.kind == event_mouse::kEscape;
}

StripeCreateState StripeCreateStateOf(const event_mouse& event, const ksDrawTracker* tracker, bool hasFigure)
{
  if (EndsStripeCreation(event))
    return StripeCreateState::kEnding;
  if (tracker == nullptr || !hasFigure)
    return StripeCreateState::kNoTracker;
  return tracker->Qry_IsActive() ? StripeCreateState::kStarted : StripeCreateState::kNotStarted;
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
  ksDrawTracker* tracker =
      EndsStripeCreation(event) ? Qry_Style().Qry_DrawTracker() : Qry_Style().Exec_EnsureDrawTracker();

  int result = kFigure::kTrackGoOn;
  switch (StripeCreateStateOf(event, tracker, m_figure != nullptr)) {
  case StripeCreateState::kEnding:
    // The outline on show goes with the creation.
    if (tracker != nullptr && tracker->Qry_IsActive() && m_figure)
      Draw_CreationFeedback(event.context);
    result = kFigure::kTrackDone;
    break;
  case StripeCreateState::kNoTracker:
    result = kFigure::kTrackDone;
    break;
  case StripeCreateState::kStarted:
    event.SnapToAxis(event.anchor);
    Draw_CreationFeedback(event.context);
    result = m_figure->Exec_TrackCreate(event, *tracker);
    if (result == kFigure::kTrackGoOn)
      Draw_CreationFeedback(event.context);
    break;
  case StripeCreateState::kNotStarted:
    result = m_figure->Exec_TrackCreate(event, *tracker);
    if (result == kFigure::kTrackGoOn && tracker->Qry_IsActive())
      Draw_CreationFeedback(event.context);
    break;
  }

  if (result != kFigure::kTrackGoOn) {
    Qry_Style().Exec_RemoveDrawTracker();
    // The patterns and edges are laid out along the profile as drawn.
    if (m_figure)
      m_figure->Exec_ReleaseCache(0);
    return true;
  }
  const int cursor = tracker->Qry_IsActive() ? Qry_HoverCursor() : Qry_MoveCursor();
  if (event.context != nullptr)
    event.context->OfferCursor(cursor, kStripeCreateCursorPriority);
  return false;
}
