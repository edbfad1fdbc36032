/*
 * Keeps one shared name behind a mutex; readers receive a copy, not a reference.
 */
#include "core/app/ModuleAppName.h"

#include <mutex>

namespace {
std::mutex g_mutex;
std::string g_name;
}  // namespace

std::string GetModuleAppName()
{
  std::lock_guard lock(g_mutex);
  return g_name;
}

void SetModuleAppName(std::string name)
{
  std::lock_guard lock(g_mutex);
  g_name = std::move(name);
}
