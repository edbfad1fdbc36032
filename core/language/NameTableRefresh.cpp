/*
 * Holds a replaceable set of three callbacks and runs those that are filled in, on the caller's
 * thread and in a fixed order: colours, fill patterns, line patterns.
 */
#include "core/language/NameTableRefresh.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<NameTableRefreshers> gNameTableRefreshers;
}  // namespace

NameTableRefreshers SetNameTableRefreshers(NameTableRefreshers refreshers)
{
  return gNameTableRefreshers.Exchange(std::move(refreshers));
}

NameTableRefreshers GetNameTableRefreshers()
{
  return gNameTableRefreshers.Get();
}

void RefreshNameTables()
{
  // Each member is tested on its own, so a partly filled set is allowed.
  const NameTableRefreshers refreshers = gNameTableRefreshers.Get();
  for (const auto& refresh :
       {refreshers.localizeColorNames, refreshers.localizeFillPatternNames, refreshers.localizeLinePatternNames})
    if (refresh)
      refresh();
}
