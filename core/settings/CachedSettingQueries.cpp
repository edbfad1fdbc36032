/*
 * Each setting has a slot for an optional query; the getters call it when installed and read the
 * profile otherwise, so they work before any registration.
 */
#include "core/settings/CachedSettingQueries.h"

#include "core/seams/module/ServiceSlot.h"
#include "core/settings/ProfileAccess.h"

#include <utility>

namespace {
ServiceSlot<IntSettingQuery> gUnitType;
ServiceSlot<IntSettingQuery> gMessageDisplay;

int Ask(const ServiceSlot<IntSettingQuery>& slot, const char* section, const char* key, int defaultValue)
{
  // Works on a copy, so the query runs after the slot's lock is released and may itself install
  // another.
  const IntSettingQuery query = slot.Get();
  return query ? query() : IniReadInt(section, key, defaultValue);
}
}  // namespace

IntSettingQuery SetUnitTypeQuery(IntSettingQuery query)
{
  return gUnitType.Exchange(std::move(query));
}

int GetUnitTypeSetting()
{
  return Ask(gUnitType, "WorldSettings", "UnitType", 0);
}

IntSettingQuery SetMessageDisplayQuery(IntSettingQuery query)
{
  return gMessageDisplay.Exchange(std::move(query));
}

bool IsMessageDisplayOn()
{
  return Ask(gMessageDisplay, "Visual", "MessageDisplay", 1) != 0;
}
