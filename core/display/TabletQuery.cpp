/*
 * Forwards the question to a replaceable query held in a slot, and an empty slot means no tablet.
 */
#include "core/display/TabletQuery.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<TabletQuery> gQuery;
}  // namespace

TabletQuery SetTabletQuery(TabletQuery query)
{
  return gQuery.Exchange(std::move(query));
}

bool IsTabletPC()
{
  const TabletQuery query = gQuery.Get();
  return query && query();
}
