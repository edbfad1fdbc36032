#pragma once
// A link from a shape of a drawing to an item of a custom list, all by keys: the shape key (drawing,
// layer and shape identifiers), the list and item ids, and the callout id of the marker that shows
// it (empty until one is assigned). The stale flag is the link pruning's work flag, never stored.

#include "afx/CObject.h"
#include "afx/WinTypes.h"

#include <string>

class kShapeListLink : public CObject {
  DECLARE_SERIAL(kShapeListLink)

public:
  // The member schema written in front of the fields; schema 1 had no drawing id.
  static constexpr BYTE kSchema = 2;

  kShapeListLink() = default;
  kShapeListLink(DWORD drawingId, DWORD layerId, DWORD shapeId, std::string listId, std::string listItemId);

  std::string Qry_CalloutId() const { return m_calloutId; }
  DWORD Qry_DrawingId() const { return m_drawingId; }
  DWORD Qry_LayerId() const { return m_layerId; }
  DWORD Qry_ShapeId() const { return m_shapeId; }
  std::string Qry_ListId() const { return m_listId; }
  std::string Qry_ListItemId() const { return m_listItemId; }
  int Qry_Stale() const { return m_stale; }
  void SetCalloutId(const std::string& id) { m_calloutId = id; }
  void SetDrawingId(DWORD id) { m_drawingId = id; }
  void SetLayerId(DWORD id) { m_layerId = id; }
  void SetShapeId(DWORD id) { m_shapeId = id; }
  void SetListId(const std::string& id) { m_listId = id; }
  void SetListItemId(const std::string& id) { m_listItemId = id; }
  void SetStale(int stale) { m_stale = stale; }

  bool Qry_IsOfShape(DWORD drawingId, DWORD layerId, DWORD shapeId) const;
  // The shape key and both ids are equal; the callout id is not compared.
  bool Qry_SameLink(DWORD drawingId, DWORD layerId, DWORD shapeId, const std::string& listId,
                    const std::string& listItemId) const;

  // One labelled line per field (labels of 20 characters), after a leading line feed.
  std::string Qry_DetailsText() const;

  // The schema byte (2 when storing), callout id, drawing id (absent in schema 1), layer id, shape id,
  // list id and list item id.
  void Serialize(CArchive& ar) override;

private:
  std::string m_calloutId;
  DWORD m_drawingId = 0;
  DWORD m_layerId = 0;
  DWORD m_shapeId = 0;
  std::string m_listId;
  std::string m_listItemId;
  int m_stale = 0;
};
