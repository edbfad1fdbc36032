/*
 * Measures the stretch of a stripe figure that an intersection area covers. Each boundary is
 * intersected with the figure, which reports crossings back through AddPoint, and the distance
 * kept there becomes an end of the stretch. Derived classes collect zones from these stretches
 * before applying them together.
 */
#include "streets/areas/kAreaZoneColl.h"

#include "geometry/figures/outline/olLn.h"
#include "streets/areas/kSCInt.h"
#include "streets/stripes/olStrp.h"

IMPLEMENT_DYNAMIC(kAreaZoneColl, kIntersectColl)

kAreaZoneColl::kAreaZoneColl(olStrp& figure) : m_figure(&figure), m_length(figure.Qry_Length())
{
  SetFirstOffset(0.0);
  SetSecondOffset(0.0);
}

void kAreaZoneColl::AddPoint(const SPoint&, double firstDistance, double)
{
  // Each report overwrites the one before, so the last crossing reported counts.
  m_lastDistance = firstDistance;
  m_reported = true;
}

bool kAreaZoneColl::Qry_Crossing(const olLn& boundary, double& distance)
{
  m_reported = false;
  // The intersection routines may walk the line: the area's own boundary stays as it is.
  olLn crossed(boundary);
  m_figure->Exec_IntersectLine(crossed, this, false);
  SetFirstOffset(0.0);
  SetSecondOffset(0.0);
  distance = m_lastDistance;
  return m_reported;
}

bool kAreaZoneColl::Qry_Span(const kSCInt& area, double& start, double& end)
{
  m_lastDistance = 0.0;
  double distance = 0.0;
  switch (area.Qry_AreaKind()) {
  case kSCInt::kAtStart:
    if (!Qry_Crossing(area.Qry_SecondBoundary(), distance) || distance == 0.0)
      return false;
    start = 0.0;
    end = distance;
    break;
  case kSCInt::kAtEnd:
    if (!Qry_Crossing(area.Qry_FirstBoundary(), distance) || distance == 0.0)
      return false;
    start = distance;
    end = m_length;
    break;
  case kSCInt::kBetween:
    start = Qry_Crossing(area.Qry_FirstBoundary(), distance) ? distance : 0.0;
    end = Qry_Crossing(area.Qry_SecondBoundary(), distance) ? distance : m_length;
    break;
  default:
    return false;
  }
  // Crossings at 700 and then 300 cover nothing, and neither do two equal ones.
  return end > start;
}

void kAreaZoneColl::Exec_ApplyZones()
{
  if (!m_zones.empty())
    m_figure->SetGaps(m_zones);
}
