#pragma once
// A named, coded custom list (an evidence log, say) and its items. The id is the key of shape links,
// merges and item look-ups; the name is what the list dialog, the evidence log page and the RTF table
// show.

#include "afx/CObject.h"
#include "shapes-symbols/lists/CustomListTexts.h"
#include "shapes-symbols/lists/kCustomListItemColl.h"

#include <memory>
#include <string>

class kCustomList : public CObject, public CustomListTexts {
  DECLARE_SERIAL(kCustomList)

public:
  kCustomList() = default;
  using CustomListTexts::CustomListTexts;

  // Appends the item; the list owns it.
  void AddItem(std::unique_ptr<kCustomListItem> item) { m_items.AddItem(std::move(item)); }
  // The first item whose id equals the text exactly, or null.
  kCustomListItem* Qry_ItemById(const std::string& id) const { return m_items.Qry_ItemById(id); }
  int Qry_SameId(const kCustomList& other) const { return Qry_Id() == other.Qry_Id() ? 1 : 0; }
  // Deletes every item whose stale flag is set.
  void Exec_RemoveStaleItems();
  kCustomListItemColl& Qry_Items() { return m_items; }
  const kCustomListItemColl& Qry_Items() const { return m_items; }

  // The line of the list dialog's combo box: the name.
  std::string Qry_ListLine() const { return Qry_Name(); }
  // An RTF document titled with the name: a table of the column titles of string 8945 and one row per
  // item (id, code, name, description).
  std::string Qry_RtfTable() const;

  // Byte 1 (ignored when loading), the item collection, then id, code, name and description.
  void Serialize(CArchive& ar) override;

private:
  kCustomListItemColl m_items;
};
