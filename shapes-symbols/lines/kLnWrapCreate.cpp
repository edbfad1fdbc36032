// The line shape drawn into existence with the mouse: each mouse event of the creation goes to the
// figure through the chain's draw tracker, and the rubber band shows on the window's feedback surface.
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/CreationTracking.h"
#include "shapes/styles/ksDrawTracker.h"

namespace {
// The creation's cursor wins over handle cursors up to this priority.
constexpr int kLineCreateCursorPriority = 5;
}  // namespace

void kLnWrap::Draw_CreationFigure(SDC& feedback)
{
  // Exclusive-or drawing, so that painting the figure again takes it away.
  const DrawStateGuard style(feedback, FeedbackStyle());
  m_figure.Draw(feedback);
}

void kLnWrap::Draw_CreationFeedback(kDrawWndContext* context)
{
  Draw_EventFeedback(context, [this](SDC& feedback) { Draw_CreationFigure(feedback); });
}

bool kLnWrap::Exec_CreateStep(event_mouse& event, ICmdMachine&)
{
  const CreationTracking creation = TrackCreation(Qry_Style());
  ksDrawTracker* tracker = creation.tracker;

  kFigure::TrackResult result = kFigure::kTrackGoOn;
  switch (creation.state) {
  case CreationState::kNoTracker:
    return true;
  case CreationState::kStarted: {
    // The rubber band follows the mouse.
    // A poly-arc drawn freehand with the button held keeps the point as the hand put it.
    const bool freehand = dynamic_cast<const olPolyArc*>(Qry_Line()) != nullptr && event.IsLeftButtonDown();
    if (!freehand)
      event.SnapToAxis(event.anchor);
    Draw_CreationFeedback(event.context);
    result = m_figure.Exec_TrackCreate(event, *tracker);
    if (result == kFigure::kTrackGoOn)
      Draw_CreationFeedback(event.context);
    break;
  }
  case CreationState::kNotStarted:
    result = m_figure.Exec_TrackCreate(event, *tracker);
    if (tracker->Qry_IsActive())
      Draw_CreationFeedback(event.context);
    break;
  }

  if (result != kFigure::kTrackGoOn) {
    Qry_Style().Exec_RemoveDrawTracker();
    Exec_Recalc();
    return true;
  }
  const int cursor = tracker->Qry_IsActive() ? Qry_HoverCursor() : Qry_MoveCursor();
  if (event.context != nullptr)
    event.context->OfferCursor(cursor, kLineCreateCursorPriority);
  return false;
}
