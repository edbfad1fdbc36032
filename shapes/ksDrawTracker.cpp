/*
 * Starts a drawing gesture with anchor and current point together, in state 1.
 */
#include "shapes/ksDrawTracker.h"

IMPLEMENT_DYNAMIC(ksDrawTracker, kBaseStyle)

ksDrawTracker::ksDrawTracker() = default;

void ksDrawTracker::Start(const SPoint& point)
{
  m_anchor = point;
  m_current = point;
  m_state = 1;
}
