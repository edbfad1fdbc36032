#include "streets/curbs/kBorderManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(kBorderManager, CObject)

void kBorderManager::AddCut(double distance)
{
  const auto place = std::lower_bound(m_cuts.begin(), m_cuts.end(), distance);
  if (place != m_cuts.end() && *place == distance)
    return;
  m_cuts.insert(place, distance);
}
