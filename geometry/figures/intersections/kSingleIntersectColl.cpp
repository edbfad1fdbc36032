/*
 * Keeps one crossing by overwriting its fields on each report, with offsets that start at 0.
 */
#include "geometry/figures/intersections/kSingleIntersectColl.h"

IMPLEMENT_DYNAMIC(kSingleIntersectColl, kIntersectColl)

kSingleIntersectColl::kSingleIntersectColl()
{
  // The base starts at -1, which would shorten each distance by 1.
  SetFirstOffset(0.0);
  SetSecondOffset(0.0);
}

void kSingleIntersectColl::AddPoint(const SPoint& point, double firstDistance, double secondDistance)
{
  m_point = point;
  m_firstDistance = firstDistance;
  m_secondDistance = secondDistance;
  m_found = true;
}

// The label survives a reset.
void kSingleIntersectColl::Reset()
{
  m_found = false;
  m_firstDistance = 0.0;
  m_secondDistance = 0.0;
  m_point = SPoint();
  SetFirstOffset(0.0);
  SetSecondOffset(0.0);
}
