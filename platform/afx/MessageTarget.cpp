/*
 * Lets code reach an object through a numeric id instead of a pointer, so posting to a target that
 * is gone just returns false. The constructor enters the object in a registry and Unregister
 * removes it. PostMessage and TakeMessages find the target and call it under one lock, while
 * TakeFromQueue works on the queue it is given and takes no lock.
 */
#include "afx/MessageTarget.h"

#include <atomic>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

struct MessageRegistry {
  std::mutex mutex;
  std::unordered_map<TargetId, MessageTarget*> targets;
};

// Never destroyed, so targets that outlive static destruction (windows the toolkit tears down at exit)
// still unregister safely. It lives in static storage, and its table gives back what it holds at exit
// or when the library holding it unloads, so unloading leaves nothing allocated.
MessageRegistry& TheMessageRegistry()
{
  alignas(MessageRegistry) static unsigned char storage[sizeof(MessageRegistry)];
  static MessageRegistry* const registry = new (storage) MessageRegistry;
  static const struct Release {
    ~Release()
    {
      std::lock_guard lock(registry->mutex);
      // Swapping with an empty temporary also frees the table's buckets, which clear need not do.
      // The map stays usable, so a later erase simply finds nothing.
      std::unordered_map<TargetId, MessageTarget*>().swap(registry->targets);
    }
  } release;
  return *registry;
}

TargetId NextId()
{
  // Starts at 1 because PostMessage treats 0 as no target. Relaxed order is enough, as only
  // distinct values matter.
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

// Waits for a post in progress to finish. Erasing an id that is already gone does nothing, so the
// destructor may repeat an earlier call.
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
  // The lock keeps the target registered during the call, so Enqueue must not itself post, or
  // create or destroy a target.
  found->second->Enqueue(msg, wParam, lParam);
  return true;
}

std::vector<PostedMessage> TakeMessages(TargetId target, UINT msg)
{
  MessageRegistry& registry = TheMessageRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.targets.find(target);
  if (found == registry.targets.end())
    return {};
  return found->second->TakePending(msg);
}

void DropMessages(TargetId target, UINT msg)
{
  TakeMessages(target, msg);
}

std::vector<PostedMessage> TakeFromQueue(std::deque<PostedMessage>& queue, UINT msg)
{
  std::vector<PostedMessage> taken;
  // Both the taken and the remaining messages keep their order: from 5, 7, 5, asking for 5 returns
  // both fives and leaves 7.
  std::erase_if(queue, [msg, &taken](const PostedMessage& message) {
    if (message.msg != msg)
      return false;
    taken.push_back(message);
    return true;
  });
  return taken;
}

bool IsTargetAlive(TargetId target)
{
  MessageRegistry& registry = TheMessageRegistry();
  std::lock_guard lock(registry.mutex);
  // The answer can be out of date once the lock is released, so the result of PostMessage is the
  // firmer test.
  return registry.targets.contains(target);
}
