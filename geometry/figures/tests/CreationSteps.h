#pragma once
// Figure creation driven by a list of mouse steps, as the drawing window sends them while the user
// draws: each step becomes an event of the window, its anchor at its point.

#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/figure/kFigure.h"
#include "geometry/figures/input/event_mouse.h"

#include <vector>

struct CreationStep {
  int kind;
  SPoint point;
  unsigned keys = 0;
};

// The result of the last step.
inline int RunCreation(kFigure& figure, const std::vector<CreationStep>& steps, kDrawWndContext& window,
                       DrawTracker& tracker)
{
  int result = -1;
  for (const CreationStep& step : steps) {
    event_mouse event;
    event.kind = step.kind;
    event.point = step.point;
    event.anchor = step.point;
    event.keyFlags = step.keys;
    event.context = &window;
    result = figure.Exec_TrackCreate(event, tracker);
  }
  return result;
}
