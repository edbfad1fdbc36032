/*
 * Keeps the links in one vector of owning pointers and scans it from the front for each search.
 * The searches differ in their key: shape and item together, shape alone, or callout id. The
 * removals by key pass the search result to Exec_RemoveAt, which treats an empty position as
 * nothing to remove. Removing a link shifts the later ones, so positions found earlier must not be
 * reused.
 */
#include "shapes-symbols/lists/kShapeListLinkColl.h"

#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes-symbols/lists/ArchiveOwnedList.h"

IMPLEMENT_SERIAL(kShapeListLinkColl, CObject, SerialSchemaOf("kShapeListLinkColl"))

void kShapeListLinkColl::AddLink(std::unique_ptr<kShapeListLink> link)
{
  // Null is dropped because the searches dereference every entry.
  if (link)
    m_links.push_back(std::move(link));
}

int kShapeListLinkColl::Exec_AddLink(DWORD drawingId, DWORD layerId, DWORD shapeId, const std::string& listId,
                                     const std::string& listItemId)
{
  // Existing links are not checked, so adding the same keys twice stores two links, and one
  // removal leaves the second in place.
  m_links.push_back(std::make_unique<kShapeListLink>(drawingId, layerId, shapeId, listId, listItemId));
  return 0;
}

std::optional<std::size_t> kShapeListLinkColl::Qry_LinkPosition(const kShapeListLink& link) const
{
  return Qry_ItemLinkPosition(link.Qry_DrawingId(), link.Qry_LayerId(), link.Qry_ShapeId(), link.Qry_ListId(),
                              link.Qry_ListItemId());
}

int kShapeListLinkColl::Exec_RemoveLink(const kShapeListLink& link)
{
  return Exec_RemoveAt(Qry_LinkPosition(link));
}

std::optional<std::size_t> kShapeListLinkColl::Qry_ItemLinkPosition(DWORD drawingId, DWORD layerId, DWORD shapeId,
                                                                    const std::string& listId,
                                                                    const std::string& listItemId) const
{
  for (std::size_t i = 0; i < m_links.size(); ++i)
    if (m_links[i]->Qry_SameLink(drawingId, layerId, shapeId, listId, listItemId))
      return i;
  return std::nullopt;
}

int kShapeListLinkColl::Exec_RemoveItemLink(DWORD drawingId, DWORD layerId, DWORD shapeId, const std::string& listId,
                                            const std::string& listItemId)
{
  return Exec_RemoveAt(Qry_ItemLinkPosition(drawingId, layerId, shapeId, listId, listItemId));
}

std::optional<std::size_t> kShapeListLinkColl::Qry_ShapePosition(DWORD drawingId, DWORD layerId, DWORD shapeId) const
{
  for (std::size_t i = 0; i < m_links.size(); ++i)
    if (m_links[i]->Qry_IsOfShape(drawingId, layerId, shapeId))
      return i;
  return std::nullopt;
}

int kShapeListLinkColl::Exec_RemoveShapeLink(DWORD drawingId, DWORD layerId, DWORD shapeId)
{
  // A shape linked to items A and B, in that order, loses only A here; a caller that wants both
  // gone repeats the call until it returns 0.
  return Exec_RemoveAt(Qry_ShapePosition(drawingId, layerId, shapeId));
}

std::optional<std::size_t> kShapeListLinkColl::Qry_CalloutPosition(const std::string& calloutId) const
{
  // Links with no callout assigned hold an empty id, so searching for an empty text finds the
  // first of those.
  for (std::size_t i = 0; i < m_links.size(); ++i)
    if (m_links[i]->Qry_CalloutId() == calloutId)
      return i;
  return std::nullopt;
}

int kShapeListLinkColl::Exec_RemoveCalloutLink(const std::string& calloutId)
{
  return Exec_RemoveAt(Qry_CalloutPosition(calloutId));
}

std::unique_ptr<kShapeListLink> kShapeListLinkColl::Exec_TakeAt(std::size_t position)
{
  // The range-checked at() throws before anything has changed. The link is moved out first, so
  // that the erase below removes just an empty slot and not the link itself.
  std::unique_ptr<kShapeListLink> link = std::move(m_links.at(position));
  m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(position));
  return link;
}

int kShapeListLinkColl::Exec_RemoveAt(std::optional<std::size_t> position)
{
  if (!position)
    return 0;
  m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(*position));
  return 1;
}

void kShapeListLinkColl::Serialize(CArchive& ar)
{
  SerializeByte(ar, 1);
  SerializeOwnedList(ar, m_links);
}
