#include "core/language/NameTableRefresh.h"

void RefreshNameTables()
{
  const NameTableRefreshers refreshers = g_nameTableRefreshers.Get();
  for (const auto& refresh :
       {refreshers.localizeColorNames, refreshers.localizeFillPatternNames, refreshers.localizeLinePatternNames})
    if (refresh)
      refresh();
}
