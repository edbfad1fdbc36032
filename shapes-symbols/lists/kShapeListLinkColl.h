#pragma once
// The shape-list links of a document in insertion order; the collection owns them. Every look-up
// takes the first match; removals remove and delete that one match.

#include "afx/CObject.h"
#include "shapes-symbols/lists/kShapeListLink.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class kShapeListLinkColl : public CObject {
  DECLARE_SERIAL(kShapeListLinkColl)

public:
  kShapeListLinkColl() = default;

  void AddLink(std::unique_ptr<kShapeListLink> link);
  // A link with these keys and an empty callout id; returns 0.
  int Exec_AddLink(DWORD drawingId, DWORD layerId, DWORD shapeId, const std::string& listId,
                   const std::string& listItemId);
  // Matches on the shape key, the list id and the list item id (not the callout id).
  std::optional<std::size_t> Qry_LinkPosition(const kShapeListLink& link) const;
  bool Qry_HasLink(const kShapeListLink& link) const { return Qry_LinkPosition(link).has_value(); }
  int Exec_RemoveLink(const kShapeListLink& link);
  std::optional<std::size_t> Qry_ItemLinkPosition(DWORD drawingId, DWORD layerId, DWORD shapeId,
                                                  const std::string& listId, const std::string& listItemId) const;
  int Exec_RemoveItemLink(DWORD drawingId, DWORD layerId, DWORD shapeId, const std::string& listId,
                          const std::string& listItemId);
  std::optional<std::size_t> Qry_ShapePosition(DWORD drawingId, DWORD layerId, DWORD shapeId) const;
  int Exec_RemoveShapeLink(DWORD drawingId, DWORD layerId, DWORD shapeId);
  std::optional<std::size_t> Qry_CalloutPosition(const std::string& calloutId) const;
  int Exec_RemoveCalloutLink(const std::string& calloutId);
  // Takes out the link at the position and hands it to the caller.
  std::unique_ptr<kShapeListLink> Exec_TakeAt(std::size_t position);
  void RemoveAll() { m_links.clear(); }
  // Hands every link out, leaving the collection empty.
  std::vector<std::unique_ptr<kShapeListLink>> Exec_TakeAll() { return std::move(m_links); }

  std::size_t Qry_Count() const { return m_links.size(); }
  const std::vector<std::unique_ptr<kShapeListLink>>& Qry_Links() const { return m_links; }

  // Byte 1 (ignored when loading), then the links as an object list.
  void Serialize(CArchive& ar) override;

private:
  int Exec_RemoveAt(std::optional<std::size_t> position);

  std::vector<std::unique_ptr<kShapeListLink>> m_links;
};
