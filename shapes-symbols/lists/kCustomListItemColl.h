#pragma once
// The items of one custom list in insertion order. Look-ups compare ids exactly and take the first
// match; the collection owns its items.

#include "afx/CObject.h"
#include "shapes-symbols/lists/kCustomListItem.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class kCustomListItemColl : public CObject {
  DECLARE_SERIAL(kCustomListItemColl)

public:
  kCustomListItemColl() = default;

  void AddItem(std::unique_ptr<kCustomListItem> item);
  // The position of the first item with the given item's id.
  std::optional<std::size_t> Qry_ItemPosition(const kCustomListItem& item) const;
  bool Qry_HasItem(const kCustomListItem& item) const { return Qry_ItemPosition(item).has_value(); }
  kCustomListItem* Qry_ItemById(const kCustomListItem& item) const;
  kCustomListItem* Qry_ItemById(const std::string& id) const;
  // 1 after removing the first item with the given item's id, 0 when there is none.
  int Exec_RemoveItem(const kCustomListItem& item);
  void RemoveAll() { m_items.clear(); }
  // Hands every item out, leaving the collection empty.
  std::vector<std::unique_ptr<kCustomListItem>> Exec_TakeAll() { return std::move(m_items); }

  std::size_t Qry_Count() const { return m_items.size(); }
  const std::vector<std::unique_ptr<kCustomListItem>>& Qry_Items() const { return m_items; }

  // Byte 1 (ignored when loading), then the items as an object list.
  void Serialize(CArchive& ar) override;

private:
  std::vector<std::unique_ptr<kCustomListItem>> m_items;
};
