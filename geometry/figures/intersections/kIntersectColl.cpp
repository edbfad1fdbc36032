/*
 * Holds an offset for each figure and adds it to distances on their way to AddPoint, which a
 * derived class overrides to store anything.
 */
#include "geometry/figures/intersections/kIntersectColl.h"

#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kIntersectColl, CObject, SerialSchemaOf("kIntersectColl"))

void kIntersectColl::Serialize(CArchive&) {}

void kIntersectColl::SetFirstOffset(double distance)
{
  m_firstOffset = distance;
}

void kIntersectColl::SetSecondOffset(double distance)
{
  m_secondOffset = distance;
}

void kIntersectColl::AddPoint(const SPoint&, double, double) {}

void AddCrossing(kIntersectColl& found, const SPoint& point, double alongFirst, double alongSecond, bool flag)
{
  // Only the distances swap, not the offsets: 3 and 4 with offsets 10 and 20 arrive as 14 and 23.
  if (flag)
    found.AddPoint(point, alongSecond + found.Qry_FirstOffset(), alongFirst + found.Qry_SecondOffset());
  else
    found.AddPoint(point, alongFirst + found.Qry_FirstOffset(), alongSecond + found.Qry_SecondOffset());
}
