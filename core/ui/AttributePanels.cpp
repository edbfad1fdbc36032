/*
 * Keeps one maker per dialog number in a map built on first use, with registration and lookup both
 * under its mutex.
 */
#include "core/ui/AttributePanels.h"

#include <map>
#include <mutex>

namespace {
struct Registry {
  std::mutex mutex;
  std::map<UINT, AttributePanelMaker> makers;
};

Registry& Panels()
{
  static Registry registry;
  return registry;
}
}  // namespace

void RegisterAttributePanel(UINT dialog, AttributePanelMaker maker)
{
  Registry& registry = Panels();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  if (maker)
    registry.makers[dialog] = std::move(maker);
  else
    registry.makers.erase(dialog);
}

AttributePanelMaker Qry_AttributePanelMaker(UINT dialog)
{
  Registry& registry = Panels();
  const std::lock_guard<std::mutex> lock(registry.mutex);
  const auto it = registry.makers.find(dialog);
  // The caller gets a copy and runs it after the lock is released.
  return it != registry.makers.end() ? it->second : AttributePanelMaker();
}
