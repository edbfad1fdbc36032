/*
 * Keeps dependents unique and in first-seen order with two parallel vectors and a hash map that
 * finds an entry's position.
 */
#include "forms/items/DependentList.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> s_recorded{0};
}  // namespace

void DependentList::Add(const kDep& dependent, DependentLink link)
{
  // Drawing 2, item 5 gives the key 0x200000005. The stored position is the size before the push,
  // so both vectors must grow together.
  const auto [at, added] =
      m_present.try_emplace((std::uint64_t{dependent.drawingId} << 32) | dependent.itemId, m_items.size());
  if (!added) {
    // A formula link is never downgraded, and the first turn number stays.
    if (link == DependentLink::kFormula)
      m_records[at->second].link = link;
    return;
  }
  m_items.push_back(dependent);
  m_records.push_back({s_recorded.fetch_add(1, std::memory_order_relaxed), link});
}

void DependentList::Clear()
{
  m_items.clear();
  m_records.clear();
  m_present.clear();
}
