/*
 * Keeps the module's lock count in one atomic integer, without a mutex.
 */
#include "com/modules/ModuleLock.h"

#include <atomic>

namespace {
std::atomic<LONG> g_locks{0};
}

void ModuleLock()
{
  ++g_locks;
}
void ModuleUnlock()
{
  --g_locks;
}
LONG ModuleLockCount()
{
  return g_locks.load();
}
