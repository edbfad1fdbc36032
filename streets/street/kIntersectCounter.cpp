/*
 * Tallies each crossing reported through AddPoint and discards its position and distances.
 */
#include "streets/street/kIntersectCounter.h"

IMPLEMENT_DYNAMIC(kIntersectCounter, kIntersectColl)

kIntersectCounter::kIntersectCounter()
{
  SetFirstOffset(0.0);
  SetSecondOffset(0.0);
}

void kIntersectCounter::AddPoint(const SPoint&, double, double)
{
  ++m_count;
}
