/*
 * Answers a formula's lookups from maps in memory, so that parsing and evaluation can be tested
 * without real forms. AddItem fills the named items; ResolveReference hands out their ids, and
 * ReferencedValue finds the item again by those ids. Tests fill the public maps directly and
 * afterwards inspect the reads and dependents, which are appended in call order.
 */
#pragma once
// A casebook seen by a formula: named items with values, the zero instances that exist, the "[*]"
// expansions and one edit table, with every value read recorded.

#include "forms/formulas/FormulaContext.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class FakeFormulaContext : public FormulaContext {
public:
  struct Item {
    DWORD drawingId = 1;
    DWORD itemId = 0;
    std::string value;
  };
  struct Entry {
    std::string code;
    std::string text;
    std::string modifier;
  };

  void AddItem(const std::string& name, const std::string& value)
  {
    // Ids start at 1, because ftRef takes 0 as unresolved. They follow the number of items, so
    // they stay unique while each name is added once.
    m_items[name] = Item{1, static_cast<DWORD>(m_items.size() + 1), value};
  }

  bool ResolveReference(const std::string& reference, DWORD& drawingId, DWORD& itemId) override
  {
    const auto found = m_items.find(reference);
    if (found == m_items.end())
      return false;
    drawingId = found->second.drawingId;
    itemId = found->second.itemId;
    return true;
  }
  bool ZeroInstanceExists(const std::string& reference) override { return zeroInstances.count(reference) != 0; }
  // The key is the whole term, such as "Qty[*]". A term without an entry gives an empty text,
  // which ftFormula turns into its "cannot be resolved" message.
  std::string ExpandWildcardTerm(const std::string& term) override
  {
    const auto found = expansions.find(term);
    return found == expansions.end() ? std::string() : found->second;
  }
  bool ReferencedValue(DWORD drawingId, DWORD itemId, const std::string& member, std::string& value) override
  {
    for (const auto& [name, item] : m_items)
      if (item.drawingId == drawingId && item.itemId == itemId) {
        // Records "A" or, with a member, "A.code"; the value returned is the item's own whichever
        // member is asked for.
        reads.push_back(name + (member.empty() ? "" : "." + member));
        value = item.value;
        return true;
      }
    return false;
  }
  void AddDependent(DWORD drawingId, DWORD itemId, DWORD dependentId) override
  {
    dependents.push_back({drawingId, itemId, dependentId});
  }
  // The first entry whose key column matches wins; an unknown table or key gives an empty text.
  std::string LookupEditTable(const std::string& table, EditTableColumn keyColumn, const std::string& key,
                              EditTableColumn resultColumn) override
  {
    const auto column = [](const Entry& entry, EditTableColumn which) -> const std::string& {
      return which == EditTableColumn::Code ? entry.code : which == EditTableColumn::Text ? entry.text : entry.modifier;
    };
    const auto found = tables.find(table);
    if (found == tables.end())
      return {};
    for (const Entry& entry : found->second)
      if (column(entry, keyColumn) == key)
        return column(entry, resultColumn);
    return {};
  }

  std::set<std::string> zeroInstances;  // references whose instance does not exist yet
  std::map<std::string, std::string> expansions;
  std::map<std::string, std::vector<Entry>> tables;
  std::vector<std::string> reads;
  std::vector<std::tuple<DWORD, DWORD, DWORD>> dependents;  // drawing, item, dependent

private:
  std::map<std::string, Item> m_items;
};
