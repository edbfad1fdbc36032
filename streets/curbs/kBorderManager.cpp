#include "streets/curbs/kBorderManager.h"

#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/street/kStrt.h"
#include "streets/stripes/kZone.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(kBorderManager, CObject)

void kBorderManager::AddCut(double distance)
{
  const auto place = std::lower_bound(m_cuts.begin(), m_cuts.end(), distance);
  if (place != m_cuts.end() && *place == distance)
    return;
  m_cuts.insert(place, distance);
}

bool kBorderManager::Qry_Hidden(const std::vector<kStrt*>& streets, const std::vector<kCrbRet*>& corners,
                                double distance) const
{
  // Inside another street of the group.
  const SPoint point = m_border->Qry_Main().Qry_PointAtDistance(distance);
  const bool covered = std::any_of(streets.begin(), streets.end(), [&](const kStrt* street) {
    return street->Qry_Id() != m_street->Qry_Id() && street->Qry_ContainsPoint(point);
  });
  // Or under a curb return's span on this border.
  return covered || std::any_of(corners.begin(), corners.end(),
                                [&](const kCrbRet* corner) { return corner->Qry_SpanContains(*this, distance); });
}

void kBorderManager::ApplyCuts(const std::vector<kStrt*>& streets, const std::vector<kCrbRet*>& corners)
{
  // Step 1: the previous zones go; the length is the stripe's now.
  olStrp& figure = m_border->Qry_Main();
  figure.ClearGaps();
  const double length = figure.Qry_Length();
  // Step 2: the cuts run from 0 to the length.
  std::vector<double> cuts = m_cuts;
  if (cuts.empty()) {
    cuts = {0.0, length};
  } else {
    if (cuts.front() > 0.0)
      cuts.insert(cuts.begin(), 0.0);
    if (length > cuts.back())
      cuts.push_back(length);
  }
  // Step 3: each interval probed at a third and two thirds of its way.
  std::vector<std::unique_ptr<kZone>> zones;
  for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
    const double start = cuts[j];
    const double end = cuts[j + 1];
    const double span = end - start;
    const bool hidden =
        Qry_Hidden(streets, corners, start + span / 3.0) || Qry_Hidden(streets, corners, start + 2.0 * span / 3.0);
    if (!hidden)
      continue;
    // Step 4: an interval continuing the last zone extends it; any other starts a zone.
    if (!zones.empty() && zones.back()->Qry_End() == start)
      zones.back() = std::make_unique<kZone>(zones.back()->Qry_Start(), end, length);
    else
      zones.push_back(std::make_unique<kZone>(start, end, length));
  }
  // Step 5: the zones re-split the stripe's patterns.
  if (!zones.empty())
    figure.SetGaps(zones);
}
