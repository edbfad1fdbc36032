#pragma once
// The items that depend on one form item directly, in the order they were recorded, each once. A
// dependent recorded by a formula reference also depends, through this item, on what this item's
// formula reads; one recorded by a rule or a table link depends on this item alone. The recalculation
// a change starts collects the whole set from these direct records, so registering a chain of N
// formulas records N entries instead of N²/2.

#include "drawing/drawings/kDep.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

enum class DependentLink {
  kFormula,
  kDirect,
};

class DependentList {
public:
  struct Record {
    // When it was first recorded, counted over every item: a dependent reached through several
    // sources is recalculated in the turn of its first record.
    std::uint64_t recorded;
    DependentLink link;
  };

  // Appends the dependent unless it is present already; a formula reference recorded after a rule
  // or a link to the same dependent makes it a formula dependent from then on.
  void Add(const kDep& dependent, DependentLink link);
  void Clear();

  const std::vector<kDep>& Items() const { return m_items; }
  // Beside each of Items().
  const std::vector<Record>& Records() const { return m_records; }

private:
  std::vector<kDep> m_items;
  std::vector<Record> m_records;
  // Where each dependent stands in m_items.
  std::unordered_map<std::uint64_t, std::size_t> m_present;
};
