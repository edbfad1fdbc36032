/*
 * Passes row requests on to the callbacks of one shared slot, and answers with null, false, 0 or
 * an empty list where a callback is not set. Each call takes its own copy of the services, so
 * replacing the set while a callback runs does not destroy the function being executed. Operations
 * of the plain row-and-context form go through Run; those with other parameters or a result test
 * their callback themselves.
 */
#include "drawing/rows/RepeatingRowServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace repeating_rows {

ServiceSlot<RepeatingRowServices> g_services;

// `operation` is a pointer to a member and selects which callback of the set to run, so one test
// for an empty function serves all its callers. A new operation of the same signature needs only a
// field and a one-line forwarder.
void Run(RepeatingRowServices::RowOperation RepeatingRowServices::*operation, kShape& row,
         const std::shared_ptr<kParentResources>& context)
{
  const RepeatingRowServices services = g_services.Get();
  if (services.*operation)
    (services.*operation)(row, context);
}

}  // namespace repeating_rows

// Handing the returned set back to this function restores the earlier state.
RepeatingRowServices SetRepeatingRowServices(RepeatingRowServices services)
{
  return repeating_rows::g_services.Exchange(std::move(services));
}

RepeatingRowServices GetRepeatingRowServices()
{
  return repeating_rows::g_services.Get();
}

// Null can mean that no callback is set or that no repeating row encloses the item.
kShape* RepeatRowAnchor(kShape& item, kLayer& layer)
{
  const RepeatingRowServices services = repeating_rows::g_services.Get();
  return services.repeatRowAnchor ? services.repeatRowAnchor(item, layer) : nullptr;
}

bool RepeatingRowCanAddRow(kShape& row)
{
  const RepeatingRowServices services = repeating_rows::g_services.Get();
  return services.canAddRow && services.canAddRow(row);
}

void RepeatingRowAppend(kShape& row, const std::shared_ptr<kParentResources>& context)
{
  repeating_rows::Run(&RepeatingRowServices::appendRow, row, context);
}

void RepeatingRowInsert(kShape& row, const std::shared_ptr<kParentResources>& context)
{
  repeating_rows::Run(&RepeatingRowServices::insertRow, row, context);
}

void RepeatingRowClone(kShape& row, const std::shared_ptr<kParentResources>& context)
{
  repeating_rows::Run(&RepeatingRowServices::cloneRow, row, context);
}

void RepeatingRowDelete(kShape& row, const std::shared_ptr<kParentResources>& context)
{
  repeating_rows::Run(&RepeatingRowServices::deleteRow, row, context);
}

// Does not use Run, because the extra `step` gives the callback a different type.
void RepeatingRowMove(kShape& row, const std::shared_ptr<kParentResources>& context, int step)
{
  const RepeatingRowServices services = repeating_rows::g_services.Get();
  if (services.moveRow)
    services.moveRow(row, context, step);
}

void RepeatingRowToggleCollapse(kShape& row, const std::shared_ptr<kParentResources>& context)
{
  repeating_rows::Run(&RepeatingRowServices::toggleCollapse, row, context);
}

std::vector<DWORD> RepeatingRowViewedScenes(kShape& row, kParentResources& resources)
{
  const RepeatingRowServices services = repeating_rows::g_services.Get();
  return services.viewedSceneIds ? services.viewedSceneIds(row, resources) : std::vector<DWORD>();
}

// The fallback 0 is neither of the growing modes 10 and 20.
int RepeatingRowAutoGrowMode(kShape& row)
{
  const RepeatingRowServices services = repeating_rows::g_services.Get();
  return services.autoGrowMode ? services.autoGrowMode(row) : 0;
}

DWORD RepeatingRowTriggerItem(kShape& row, kDrawing& drawing)
{
  const RepeatingRowServices services = repeating_rows::g_services.Get();
  return services.triggerItemId ? services.triggerItemId(row, drawing) : 0;
}

void RepeatingRowRefreshStamps(kShape& row, const std::shared_ptr<kParentResources>& context)
{
  repeating_rows::Run(&RepeatingRowServices::refreshStamps, row, context);
}
