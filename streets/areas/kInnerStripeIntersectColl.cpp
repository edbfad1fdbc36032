/*
 * Makes a zone from each area that covers part of the figure and joins those marked as close.
 * Areas must be added in street order, and MergeAndApply belongs after the last one.
 */
#include "streets/areas/kInnerStripeIntersectColl.h"

#include "geometry/figures/outline/olLn.h"
#include "streets/areas/kSCInt.h"

IMPLEMENT_DYNAMIC(kInnerStripeIntersectColl, kAreaZoneColl)

void kInnerStripeIntersectColl::AddArea(const kSCInt& area, const kSCInt* following, double mergeDistance)
{
  double start = 0.0;
  double end = 0.0;
  if (!Qry_Span(area, start, end))
    return;
  auto zone = std::make_unique<kZone>(start, end, Qry_FigureLength());
  if (following != nullptr && area.Qry_AreaActive() && following->Qry_AreaActive()) {
    const olLn& leaving = area.Qry_SecondBoundary();
    const olLn& entering = following->Qry_FirstBoundary();
    const bool startsNear = SPoint::Distance(leaving.Qry_Start(), entering.Qry_Start()) < mergeDistance;
    const bool endsNear = SPoint::Distance(leaving.Qry_End(), entering.Qry_End()) < mergeDistance;
    zone->SetMerge(startsNear && endsNear ? 1 : 0);
  }
  m_zones.push_back(std::move(zone));
}

void kInnerStripeIntersectColl::MergeAndApply()
{
  // From the last zone to the second: a marked predecessor swallows the zone.
  for (std::size_t i = m_zones.size(); i-- > 1;) {
    const kZone& before = *m_zones[i - 1];
    if (before.Qry_Merge() == 0)
      continue;
    // The later zone already holds what was merged into it: with 100-200 and 250-300 marked and
    // 350-400 after them, the walk makes 250-400, then 100-400.
    auto joined = std::make_unique<kZone>(before.Qry_Start(), m_zones[i]->Qry_End(), before.Qry_Length());
    joined->SetMerge(before.Qry_Merge());
    // This assignment destroys the zone that before refers to, so its values are read first.
    m_zones[i - 1] = std::move(joined);
    m_zones.erase(m_zones.begin() + static_cast<std::ptrdiff_t>(i));
  }
  Exec_ApplyZones();
}
