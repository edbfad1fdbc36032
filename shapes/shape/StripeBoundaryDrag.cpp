/*
 * Draws the grip between two patterns of a stripe figure and ends its drag by moving the boundary
 * between two tracking draws.
 */
#include "shapes/shape/StripeBoundaryDrag.h"

#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/IStripeFigure.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksDragTracker.h"

#include <cstddef>

void Draw_BoundaryGrip(FigureDrawContext& dc, const IStripeFigure& stripe, int index)
{
  const std::size_t count = stripe.Qry_PatternCount();
  if (count == 0)
    return;
  // With 3 patterns, indexes 0 to 2 pass through, while -1 and 3 both become 0.
  stripe.DrawBoundaryHandle(dc, index < 0 || static_cast<std::size_t>(index) >= count ? 0 : index);
}

void Exec_SettleBoundaryDrag(kShape& shape, IStripeFigure& stripe, const ksDragTracker& tracker,
                             const event_mouse& event, const std::function<void()>& settled)
{
  // Without a drawing context the tracking draws are skipped, but the boundary still moves.
  if (SDC* dc = Qry_EventDC(event.context))
    shape.Draw_Tracking(*dc);
  stripe.MovePatternBoundary(tracker.Qry_HandleIndex(), tracker.Qry_StartPoint(), event.point);
  settled();
  if (SDC* dc = Qry_EventDC(event.context))
    shape.Draw_Tracking(*dc);
}
