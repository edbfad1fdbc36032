/*
 * Holds lists and the links from shapes to their items, joined by identifier text rather than by
 * pointer, so a list can be merged without touching its links. The unlink methods discard links,
 * while the entry methods take them out into a memory block that Exec_RestoreEntries can append
 * again. A merge can delete items that links still name; Exec_PruneLinks is the step that drops
 * such links.
 */
#include "shapes-symbols/lists/kCustomListColl.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes-symbols/lists/ArchiveOwnedList.h"
#include "shapes/blocks/ShapeGlobalMem.h"
#include "shapes/shape/kShape.h"

#include <algorithm>

IMPLEMENT_SERIAL(kCustomListColl, CObject, SerialSchemaOf("kCustomListColl"))

void kCustomListColl::AddList(std::unique_ptr<kCustomList> list)
{
  // A null list is ignored because the look-ups dereference every held pointer without a check.
  if (list)
    m_lists.push_back(std::move(list));
}

bool kCustomListColl::Qry_HasList(const kCustomList& list) const
{
  return std::any_of(m_lists.begin(), m_lists.end(),
                     [&](const std::unique_ptr<kCustomList>& held) { return held->Qry_SameId(list) != 0; });
}

kCustomListItem* kCustomListColl::Qry_Item(const std::string& listId, const std::string& itemId) const
{
  // The search continues past a list of the right id that lacks the item, so an item held only by
  // the second of two lists with the same id is still found.
  for (const std::unique_ptr<kCustomList>& list : m_lists)
    if (list->Qry_Id() == listId)
      if (kCustomListItem* item = list->Qry_ItemById(itemId))
        return item;
  return nullptr;
}

bool kCustomListColl::Qry_IsLinked(DWORD drawingId, const kShape& layer, const kShape& shape, const kCustomList& list,
                                   const kCustomListItem& item) const
{
  return m_links.Qry_ItemLinkPosition(drawingId, layer.Qry_Id(), shape.Qry_Id(), list.Qry_Id(), item.Qry_Id())
      .has_value();
}

void kCustomListColl::Exec_LinkItem(DWORD drawingId, const kShape& layer, const kShape& shape, const kCustomList& list,
                                    const kCustomListItem& item)
{
  // The look-up keeps a repeated confirmation of the same tick from adding a second, identical
  // link.
  if (!Qry_IsLinked(drawingId, layer, shape, list, item))
    m_links.Exec_AddLink(drawingId, layer.Qry_Id(), shape.Qry_Id(), list.Qry_Id(), item.Qry_Id());
}

void kCustomListColl::Exec_UnlinkItem(DWORD drawingId, const kShape& layer, const kShape& shape,
                                      const kCustomList& list, const kCustomListItem& item)
{
  m_links.Exec_RemoveItemLink(drawingId, layer.Qry_Id(), shape.Qry_Id(), list.Qry_Id(), item.Qry_Id());
}

int kCustomListColl::Exec_UnlinkShape(DWORD drawingId, DWORD layerId, DWORD shapeId)
{
  // Each removal takes the first match only.
  while (m_links.Exec_RemoveShapeLink(drawingId, layerId, shapeId) != 0)
    ;
  return 1;
}

int kCustomListColl::Exec_UnlinkCallout(const std::string& calloutId)
{
  while (m_links.Exec_RemoveCalloutLink(calloutId) != 0)
    ;
  return 1;
}

int kCustomListColl::Exec_PruneLinks()
{
  // Every link is taken out first and only those whose item is found go back; the rest are
  // destroyed with the local vector.
  std::vector<std::unique_ptr<kShapeListLink>> links = m_links.Exec_TakeAll();
  for (std::unique_ptr<kShapeListLink>& link : links)
    if (Qry_Item(link->Qry_ListId(), link->Qry_ListItemId()) != nullptr)
      m_links.AddLink(std::move(link));
  return 1;
}

void kCustomListColl::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  SerializeOwnedList(ar, m_lists);
  // Schema 1 data ends after the lists, so reading links there would consume whatever follows in
  // the archive.
  if (schema != 1)
    m_links.Serialize(ar);
}

void kCustomListColl::RemoveAll()
{
  m_lists.clear();
  m_links.RemoveAll();
}

int kCustomListColl::Merge(ICustomListColl& given)
{
  auto* incoming = dynamic_cast<kCustomListColl*>(&given);
  // Merging a collection into itself would move its own pointers out while later look-ups still
  // dereference them.
  if (incoming == nullptr || incoming == this)
    return 1;
  if (m_lists.empty()) {
    // Links can exist without lists; they are dropped here so that they don't mix with the adopted
    // ones.
    RemoveAll();
    m_lists = std::move(incoming->m_lists);
    incoming->m_lists.clear();
    for (std::unique_ptr<kShapeListLink>& link : incoming->m_links.Exec_TakeAll())
      m_links.AddLink(std::move(link));
    return 1;
  }
  // Every incoming list arrives: a namesake's contents are merged and the list stays with `given`,
  // any other moves over, so no list is held by both collections.
  std::vector<std::unique_ptr<kCustomList>> merged;
  for (std::unique_ptr<kCustomList>& list : incoming->m_lists) {
    // The test sees lists already moved over: if two incoming lists share an id unknown here, the
    // first moves and the second merges into it.
    if (Qry_HasList(*list)) {
      Exec_MergeList(*list);
      merged.push_back(std::move(list));
    } else {
      m_lists.push_back(std::move(list));
    }
  }
  // Replaces the moved-from, null slots with the merged lists. On this path the incoming links
  // stay with `given`.
  incoming->m_lists = std::move(merged);
  return 1;
}

void kCustomListColl::Exec_MergeList(const kCustomList& incoming)
{
  for (const std::unique_ptr<kCustomList>& list : m_lists) {
    if (list->Qry_SameId(incoming) == 0)
      continue;
    // Marks every held item, so that those not cleared by a match below can be swept at the end.
    // Held items 1, 2, 3 against incoming 2, 4 leave 2 updated and 4 added, with 1 and 3 deleted.
    for (const std::unique_ptr<kCustomListItem>& item : list->Qry_Items().Qry_Items())
      item->SetStale(1);
    list->SetCode(incoming.Qry_Code());
    list->SetName(incoming.Qry_Name());
    list->SetDescription(incoming.Qry_Description());
    for (const std::unique_ptr<kCustomListItem>& item : incoming.Qry_Items().Qry_Items()) {
      if (kCustomListItem* existing = list->Qry_Items().Qry_ItemById(*item)) {
        existing->SetCode(item->Qry_Code());
        existing->SetName(item->Qry_Name());
        existing->SetDescription(item->Qry_Description());
        existing->SetStale(0);
      } else {
        // A copy is made because the incoming list is const and keeps its own items.
        list->AddItem(std::make_unique<kCustomListItem>(item->Qry_Id(), item->Qry_Code(), item->Qry_Name(),
                                                        item->Qry_Description()));
      }
    }
    list->Exec_RemoveStaleItems();
  }
}

GlobalBlock kCustomListColl::Exec_TakeLinksOut(const std::function<bool(const kShapeListLink&)>& taken)
{
  kShapeListLinkColl removed;
  // The index advances only past a link that stays, since taking one out brings the next to the
  // same position. For links a, b, c with b and c taken, i runs 0, 1, 1.
  for (std::size_t i = 0; i < m_links.Qry_Count();) {
    if (taken(*m_links.Qry_Links()[i]))
      removed.AddLink(m_links.Exec_TakeAt(i));
    else
      ++i;
  }
  if (removed.Qry_Count() == 0)
    return {};
  return StoreToGlobalBlock([&](CArchive& ar) { removed.Serialize(ar); });
}

GlobalBlock kCustomListColl::Exec_RemoveEntries(DWORD drawingId, DWORD layerId, DWORD shapeId)
{
  return Exec_TakeLinksOut([&](const kShapeListLink& link) { return link.Qry_IsOfShape(drawingId, layerId, shapeId); });
}

GlobalBlock kCustomListColl::Exec_RemoveCalloutEntries(const std::string& calloutId)
{
  return Exec_TakeLinksOut([&](const kShapeListLink& link) { return link.Qry_CalloutId() == calloutId; });
}

void kCustomListColl::Exec_RestoreEntries(const GlobalBlock& entries)
{
  if (entries.IsNull())
    return;
  // Loading goes into a separate collection so that the links already held are kept; the restored
  // ones join at the end, not at their former positions.
  kShapeListLinkColl restored;
  LoadFromGlobalBlock(entries, [&](CArchive& ar) { restored.Serialize(ar); });
  for (std::unique_ptr<kShapeListLink>& link : restored.Exec_TakeAll())
    m_links.AddLink(std::move(link));
}

std::vector<CustomListTable> kCustomListColl::Qry_ListTables() const
{
  std::vector<CustomListTable> tables;
  for (const std::unique_ptr<kCustomList>& list : m_lists)
    tables.push_back({list->Qry_Name(), list->Qry_RtfTable()});
  return tables;
}
