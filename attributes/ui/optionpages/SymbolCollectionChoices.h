#pragma once
// The symbol collections page's list without its window: each collection with its shown name and
// check, and the check changes not yet applied. The user's filter of inactive collections changes
// only when the choices are applied; the pending states are (name, checked) pairs, so a collection
// name may hold any character.

#include <functional>
#include <map>
#include <string>
#include <vector>

class CSymbolFilterDictionary;

struct SymbolCollectionItem {
  std::string name;
  std::string shown;
  bool checked = true;
};

class SymbolCollectionChoices {
public:
  // The name a collection is shown under.
  using ShownForm = std::function<std::string(const std::string& name)>;

  // The items in list order; each item's state is recorded as pending.
  void Fill(std::vector<SymbolCollectionItem> items);
  const std::vector<SymbolCollectionItem>& Items() const { return m_items; }
  // A check change of the item at that position.
  void SetChecked(std::size_t position, bool checked);
  // Reads the default file (root "FilterList" of "Filter" names): checks every item, then unchecks
  // each item whose shown name equals a listed name's shown form, ignoring case. A file that is
  // missing, does not load or has no root "FilterList" is logged and changes nothing. True when read.
  bool RestoreDefaults(const std::string& path, const ShownForm& shownForm);
  // Moves the pending states into the filter: a checked collection leaves it, an unchecked one
  // enters it. True when the filter changed. The pending states are emptied.
  bool Apply(CSymbolFilterDictionary& filter);
  void Cancel() { m_pending.clear(); }
  bool HasPending() const { return !m_pending.empty(); }

private:
  void RecordAll();

  std::vector<SymbolCollectionItem> m_items;
  // By list position: the collection's name and its check.
  std::map<std::size_t, std::pair<std::string, bool>> m_pending;
};
