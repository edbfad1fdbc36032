/*
 * Holds a custom list's items in one vector of owning pointers and searches it from the front.
 * Removal and the look-up by item both go through Qry_ItemPosition, so they settle on the same
 * entry when ids repeat.
 */
#include "shapes-symbols/lists/kCustomListItemColl.h"

#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes-symbols/lists/ArchiveOwnedList.h"

IMPLEMENT_SERIAL(kCustomListItemColl, CObject, SerialSchemaOf("kCustomListItemColl"))

void kCustomListItemColl::AddItem(std::unique_ptr<kCustomListItem> item)
{
  // A null item is dropped, because the look-ups dereference every entry unchecked.
  if (item)
    m_items.push_back(std::move(item));
}

std::optional<std::size_t> kCustomListItemColl::Qry_ItemPosition(const kCustomListItem& item) const
{
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i]->Qry_SameId(item) != 0)
      return i;
  return std::nullopt;
}

kCustomListItem* kCustomListItemColl::Qry_ItemById(const kCustomListItem& item) const
{
  const std::optional<std::size_t> position = Qry_ItemPosition(item);
  return position ? m_items[*position].get() : nullptr;
}

kCustomListItem* kCustomListItemColl::Qry_ItemById(const std::string& id) const
{
  for (const std::unique_ptr<kCustomListItem>& item : m_items)
    if (item->Qry_Id() == id)
      return item.get();
  return nullptr;
}

int kCustomListItemColl::Exec_RemoveItem(const kCustomListItem& item)
{
  const std::optional<std::size_t> position = Qry_ItemPosition(item);
  if (!position)
    return 0;
  // Erasing destroys the item, so pointers to it from Qry_ItemById dangle, and later items move
  // down one position.
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(*position));
  return 1;
}

void kCustomListItemColl::Serialize(CArchive& ar)
{
  SerializeByte(ar, 1);
  SerializeOwnedList(ar, m_items);
}
