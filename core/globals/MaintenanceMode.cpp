/*
 * One process-wide atomic flag holds the mode; exchange reads and sets it in one step.
 */
#include "core/globals/MaintenanceMode.h"

#include <atomic>

namespace {
std::atomic<bool> g_maintenanceMode{false};
}  // namespace

bool SetMaintenanceMode(bool on)
{
  return g_maintenanceMode.exchange(on);
}

bool IsMaintenanceMode()
{
  return g_maintenanceMode.load();
}
