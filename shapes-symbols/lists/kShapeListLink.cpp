/*
 * Compares, describes and archives one link between a shape and a list item. Qry_SameLink builds
 * on the shape test and adds the two list ids. Saving and loading share one method, so a change to
 * the field order in one branch has to be made in the other.
 */
#include "shapes-symbols/lists/kShapeListLink.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

#include <cstdint>
#include <utility>

IMPLEMENT_SERIAL(kShapeListLink, CObject, SerialSchemaOf("kShapeListLink"))

kShapeListLink::kShapeListLink(DWORD drawingId, DWORD layerId, DWORD shapeId, std::string listId,
                               std::string listItemId)
    : m_drawingId(drawingId),
      m_layerId(layerId),
      m_shapeId(shapeId),
      m_listId(std::move(listId)),
      m_listItemId(std::move(listItemId))
{}

bool kShapeListLink::Qry_IsOfShape(DWORD drawingId, DWORD layerId, DWORD shapeId) const
{
  return m_drawingId == drawingId && m_layerId == layerId && m_shapeId == shapeId;
}

bool kShapeListLink::Qry_SameLink(DWORD drawingId, DWORD layerId, DWORD shapeId, const std::string& listId,
                                  const std::string& listItemId) const
{
  return Qry_IsOfShape(drawingId, layerId, shapeId) && m_listId == listId && m_listItemId == listItemId;
}

std::string kShapeListLink::Qry_DetailsText() const
{
  return "\nCall Out Id       : " + m_calloutId + "\nDrawing Id        : " + std::to_string(m_drawingId) +
         "\nLayer Id          : " + std::to_string(m_layerId) + "\nShape Id          : " + std::to_string(m_shapeId) +
         "\nList Id           : " + m_listId + "\nList Item Id      : " + m_listItemId + "\n";
}

void kShapeListLink::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    // The casts fix each id at 32 bits in the archive, matching the std::uint32_t variables used
    // for loading.
    ar << m_calloutId << static_cast<std::uint32_t>(m_drawingId) << static_cast<std::uint32_t>(m_layerId)
       << static_cast<std::uint32_t>(m_shapeId) << m_listId << m_listItemId;
    return;
  }
  std::uint32_t drawingId = 0;
  std::uint32_t layerId = 0;
  std::uint32_t shapeId = 0;
  ar >> m_calloutId;
  // A schema 1 record goes straight from callout id to layer id. Reading a drawing id there would
  // shift every later field, so it stays 0 until SetDrawingId supplies one.
  if (schema != 1)
    ar >> drawingId;
  ar >> layerId >> shapeId >> m_listId >> m_listItemId;
  m_drawingId = drawingId;
  m_layerId = layerId;
  m_shapeId = shapeId;
}
