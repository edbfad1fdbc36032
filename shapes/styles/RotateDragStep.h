#pragma once
// One step of dragging a rotation grip: every step starts again from the shape as it was at the
// press, so that rounding does not pile up over the steps.

class kShape;
class ksDragTracker;
class SPoint;

// Restores the tracker's snapshot into the shape and turns it about the tracker's pivot from the
// start direction (the tracker's value) to the snapped direction of the point; the point becomes
// the tracker's current point.
void Exec_RotateDragStep(kShape& shape, ksDragTracker& tracker, const SPoint& point);
