#pragma once
// What the shapes that own a stripe figure share when a grip between two of its patterns is
// dragged: the grip as the drag shows it, and the end of the drag, where the boundary settles among
// the others.

#include <functional>

class FigureDrawContext;
class IStripeFigure;
class event_mouse;
class kShape;
class ksDragTracker;

// The grip of the boundary at the index, the first one for an index out of range; nothing while the
// stripe has no patterns.
void Draw_BoundaryGrip(FigureDrawContext& dc, const IStripeFigure& stripe, int index);

// Moves the tracker's boundary from where the drag began to the event's point. The move may
// renumber the patterns, so that the tracker's index names another boundary: the grip on show goes
// first (the shape's tracking drawn again), then the boundary moves and `settled` runs (the figure
// drops its caches there), then the grip is put once more for the base's last tracking draw
// (kShape::Exec_EndDrag) to take away.
void Exec_SettleBoundaryDrag(kShape& shape, IStripeFigure& stripe, const ksDragTracker& tracker,
                             const event_mouse& event, const std::function<void()>& settled);
