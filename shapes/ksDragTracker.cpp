/*
 * Keeps the state of one drag, with the start and current points equal at first.
 */
#include "shapes/ksDragTracker.h"

#include <utility>

IMPLEMENT_DYNAMIC(ksDragTracker, kBaseStyle)

ksDragTracker::ksDragTracker(std::int32_t dragKind, const SRect& startRect, const SPoint& point)
    : m_dragKind(dragKind), m_startRect(startRect), m_startPoint(point), m_currentPoint(point)
{}

ksDragTracker::~ksDragTracker() = default;

GlobalBlock ksDragTracker::Exec_TakeSnapshot()
{
  // Hands the block over and leaves an empty one, so a second call yields no snapshot.
  return std::exchange(m_snapshot, GlobalBlock());
}

void ksDragTracker::SetBounds(const SRect& bounds)
{
  m_bounds = bounds;
  m_boundsCentre = bounds.Qry_Center();
}

bool ksDragTracker::Qry_SnapPoint(SPoint& point) const
{
  // Both coordinates at kNoSnap mean no snap; the caller's point stays untouched.
  if (m_snapPoint == SPoint(kNoSnap, kNoSnap))
    return false;
  point = m_snapPoint;
  return true;
}
