#include "shapes/styles/CreationTracking.h"

#include "shapes/styles/kBaseStyle.h"
#include "shapes/styles/ksDrawTracker.h"

CreationTracking TrackCreation(kBaseStyle& style)
{
  ksDrawTracker* tracker = style.Exec_EnsureDrawTracker();
  if (tracker == nullptr)
    return {};
  // The tracker becomes active with the figure's first point.
  return {tracker, tracker->Qry_IsActive() ? CreationState::kStarted : CreationState::kNotStarted};
}
