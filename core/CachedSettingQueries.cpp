/*
 * Answers two settings from a registered query when there is one, otherwise from the ini file with
 * a default. Both setters return the query they replace, so a caller can put it back.
 */
#include "core/CachedSettingQueries.h"

#include <mutex>
#include <utility>

#include "core/ProfileAccess.h"

namespace
{
std::mutex gMutex;
IntSettingQuery gUnitType;
IntSettingQuery gMessageDisplay;

int Ask(const IntSettingQuery& registered, const char* section, const char* key, int defaultValue)
{
  IntSettingQuery query;
  {
    // Only the copy is made under the lock; the query runs after release, so it may call these
    // functions itself without deadlocking.
    std::lock_guard lock(gMutex);
    query = registered;
  }
  return query ? query() : IniReadInt(section, key, defaultValue);
}
}  // namespace

IntSettingQuery SetUnitTypeQuery(IntSettingQuery query)
{
  std::lock_guard lock(gMutex);
  return std::exchange(gUnitType, std::move(query));
}

int GetUnitTypeSetting()
{
  return Ask(gUnitType, "WorldSettings", "UnitType", 0);
}

IntSettingQuery SetMessageDisplayQuery(IntSettingQuery query)
{
  std::lock_guard lock(gMutex);
  return std::exchange(gMessageDisplay, std::move(query));
}

bool IsMessageDisplayOn()
{
  return Ask(gMessageDisplay, "Visual", "MessageDisplay", 1) != 0;
}
