#pragma once
// An ordered list of texts kept as the values of one registry key: value "0" holds the first item,
// "1" the second, and so on, each as REG_SZ. The module object's recent folders are one; that list is
// bound to no key, so it lives in memory only.

#include <functional>
#include <list>
#include <string>
#include <string_view>

class CRegKey;

class PersistentStringList {
public:
  PersistentStringList() = default;
  virtual ~PersistentStringList() = default;
  // A copy holds copies of the items and the same key.
  PersistentStringList(const PersistentStringList&) = default;
  PersistentStringList& operator=(const PersistentStringList&) = default;

  const std::list<std::string>& Items() const { return m_items; }
  std::list<std::string>& Items() { return m_items; }

  // The key stays the owner's: the list never opens or closes it. Null: no key.
  CRegKey* GetKey() const { return m_key; }
  void SetKey(CRegKey* key) { m_key = key; }

  // Replaces every value the key holds, whatever its name or type, by the items. False when there
  // are no items or no key (nothing is touched then) or when any item could not be written; a
  // failed delete or write is logged and the rest goes on.
  bool SaveToRegistry();
  // Replaces the items by the non-empty texts of the key's values, in the key's enumeration order
  // (names are ignored). False, with no items, when there is no key or the key cannot be read.
  bool LoadFromRegistry();
  // Calls visit with each value's name and its data as text (up to the first NUL), in the key's
  // enumeration order, until the first value that cannot be read.
  void EnumValues(const std::function<void(const std::string& name, const std::string& data)>& visit) const;
  // Deletes each named value; a failure is logged and the loop goes on.
  void _DeleteValues(const std::list<std::string>& names);

private:
  std::list<std::string> m_items;
  CRegKey* m_key = nullptr;
};
