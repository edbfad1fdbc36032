/*
 * Reports whether the machine is a tablet by asking a replaceable query; with none set the answer
 * is no.
 */
#include "core/TabletQuery.h"

#include "core/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<TabletQuery> gQuery;
}  // namespace

TabletQuery SetTabletQuery(TabletQuery query)
{
  TabletQuery previous = gQuery.Get();
  gQuery.Set(std::move(query));
  return previous;
}

bool IsTabletPC()
{
  const TabletQuery query = gQuery.Get();
  return query && query();
}
