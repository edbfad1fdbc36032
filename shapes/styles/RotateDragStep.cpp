#include "shapes/styles/RotateDragStep.h"

#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksDragTracker.h"

void Exec_RotateDragStep(kShape& shape, ksDragTracker& tracker, const SPoint& point)
{
  const SPoint pivot = tracker.Qry_Pivot();
  const double angle = SnapRotationAngle(LineAngle(pivot, point));
  shape.LoadFromGlobalMem(tracker.Qry_Snapshot());
  // LineAngle grows clockwise and rotations counter-clockwise: the start direction less the new one.
  shape.Exec_RotateAround(tracker.Qry_Value() - angle, pivot);
  tracker.SetCurrentPoint(point);
}
