/*
 * Turns the stretch an area covers into a zone of its own, even beside another zone.
 */
#include "streets/areas/kAxisExtensionIntersectColl.h"

IMPLEMENT_DYNAMIC(kAxisExtensionIntersectColl, kAreaZoneColl)

void kAxisExtensionIntersectColl::AddArea(const kSCInt& area)
{
  double start = 0.0;
  double end = 0.0;
  if (Qry_Span(area, start, end))
    m_zones.push_back(std::make_unique<kZone>(start, end, Qry_FigureLength()));
}
