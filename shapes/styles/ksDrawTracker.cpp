/*
 * Tracks the rubber band of a shape being drawn: Start puts both ends on one point and makes the
 * tracker active.
 */
#include "shapes/styles/ksDrawTracker.h"

#include "geometry/SRect.h"
#include "shapes/shape/kShape.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(ksDrawTracker, kBaseStyle)

ksDrawTracker::ksDrawTracker() = default;

void ksDrawTracker::Start(const SPoint& point)
{
  m_anchor = point;
  m_current = point;
  m_state = 1;
}

bool ksDrawTracker::Exec_NotifyRect(kShape& shape) const
{
  // Anchor (30, 5) and current point (10, 40) give left 10, top 40, right 30, bottom 5.
  const SRect rect(std::min(m_anchor.x, m_current.x), std::max(m_anchor.y, m_current.y),
                   std::max(m_anchor.x, m_current.x), std::min(m_anchor.y, m_current.y));
  return shape.Ntfy_figureChanged(rect);
}
