#include "afx/MessageTarget.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace {

struct MessageRegistry {
  std::mutex mutex;
  std::unordered_map<TargetId, MessageTarget*> targets;
};

MessageRegistry& TheMessageRegistry()
{
  // Never destroyed, so targets that outlive static destruction still unregister safely.
  static MessageRegistry* registry = new MessageRegistry;
  return *registry;
}

TargetId NextId()
{
  static std::atomic<TargetId> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

MessageTarget::MessageTarget() : m_id(NextId())
{
  MessageRegistry& registry = TheMessageRegistry();
  std::lock_guard lock(registry.mutex);
  registry.targets.emplace(m_id, this);
}

MessageTarget::~MessageTarget()
{
  Unregister();
}

void MessageTarget::Unregister()
{
  MessageRegistry& registry = TheMessageRegistry();
  std::lock_guard lock(registry.mutex);
  registry.targets.erase(m_id);
}

bool PostMessage(TargetId target, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (target == 0)
    return false;
  MessageRegistry& registry = TheMessageRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.targets.find(target);
  if (found == registry.targets.end())
    return false;
  found->second->Enqueue(msg, wParam, lParam);
  return true;
}

void DropMessages(TargetId target, UINT msg)
{
  MessageRegistry& registry = TheMessageRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.targets.find(target);
  if (found != registry.targets.end())
    found->second->DropPending(msg);
}

bool IsTargetAlive(TargetId target)
{
  MessageRegistry& registry = TheMessageRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.targets.contains(target);
}
