/*
 * Copies, detaches, searches and describes the element tree held in memory. Clone recurses into
 * the children, while Detach and Contains walk the tree with a stack of their own.
 */
#include "storage/Node.h"

#include <chrono>
#include <vector>

namespace storage {

std::shared_ptr<Node> Node::Clone() const
{
  // The new node starts with detached false, even when this one is detached.
  auto copy = std::make_shared<Node>();
  copy->name = name;
  copy->type = type;
  copy->clsid = clsid;
  copy->stateBits = stateBits;
  copy->created = created;
  copy->modified = modified;
  copy->content = content;
  for (const auto& [childName, child] : children)
    copy->children.emplace(childName, child->Clone());
  return copy;
}

void Node::Detach()
{
  std::vector<Node*> pending{this};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    // A handle can keep its node alive after the parent has dropped it, so this flag is what tells
    // it.
    node->detached = true;
    for (auto& entry : node->children)
      pending.push_back(entry.second.get());
  }
}

bool Node::Contains(const Node* other) const
{
  std::vector<const Node*> pending{this};
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    // Compares addresses, so a clone of an element below does not count.
    if (node == other)
      return true;
    for (const auto& entry : node->children)
      pending.push_back(entry.second.get());
  }
  return false;
}

ElementStat Node::Stat() const
{
  ElementStat stat;
  stat.name = ElementNameText(name);
  stat.type = type;
  stat.size = type == ElementType::Stream ? content.Size() : 0;
  stat.clsid = clsid;
  stat.stateBits = stateBits;
  stat.created = created;
  stat.modified = modified;
  return stat;
}

std::uint64_t FileTimeNow()
{
  // 11644473600 seconds lie between 1601-01-01 and 1970-01-01.
  constexpr std::uint64_t kEpochTicks = 11644473600ull * 10000000ull;
  const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
  // One second after 1970 is 1000000000 ns, which makes 10000000 ticks on top of kEpochTicks.
  return kEpochTicks +
         static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100);
}

}  // namespace storage
