#pragma once
// The tag a scene shows beside a shape linked to custom list items: a borderless callout with the
// codes of the linked items, separated by commas, framed by a tag outline. Its leader runs from the
// centre of the linked shape's bounds to the box, which stands to the upper right of those bounds.
// The synchronisation (SyncCustomListMarkers) creates, fills and removes markers; the drawing's
// refresh (command 40828) keeps the stored bounds of the labelled shape current. Links name a
// marker by its callout id; copies keep it, so that they show the same links.

#include "geometry/SRect.h"
#include "shapes-symbols/callout/kCallout.h"
#include "shapes/seams/IListMarker.h"

#include <memory>
#include <string>
#include <vector>

class kCustomListColl;
class kDrawing;
class kLayer;
class kShapeListLink;

class kCustomListMarker : public kCallout, public IListMarker {
  DECLARE_SERIAL(kCustomListMarker)

public:
  // The byte written in front of the marker's own fields.
  static constexpr BYTE kMarkerSchema = 2;

  // The callout defaults, an empty callout id, no links, everything else 0.
  kCustomListMarker() = default;
  // The callout part, callout id, link references, linked shape id and stored bounds; layer id 0.
  kCustomListMarker(const kCustomListMarker& other);
  kCustomListMarker& operator=(const kCustomListMarker&) = delete;
  ~kCustomListMarker() override;

  // A marker as the synchronisation creates it: callout id from a new GUID (its first field, then
  // its second and third, in decimal without separators), no line colour, a borderless box.
  static std::unique_ptr<kCustomListMarker> CreatePlaced();
  // The callout id the GUID gives.
  static std::string CalloutIdOf(const GUID& guid);

  std::string Qry_CalloutId() const override { return m_calloutId; }
  DWORD Qry_ShapeId() const { return m_shapeId; }
  DWORD Qry_LayerId() const { return m_layerId; }
  void SetLayerId(DWORD id) { m_layerId = id; }
  const SRect& Qry_StoredBounds() const { return m_storedBounds; }
  bool Qry_HasNoLinks() const { return m_links.empty(); }
  const std::vector<kShapeListLink*>& Qry_Links() const { return m_links; }
  void Exec_ClearLinks() { m_links.clear(); }
  // The labelled shape's bounds (command 40828).
  void SetItemRect(const SRect& rect) override { m_storedBounds = rect; }

  // Shows the link: takes its shape id and, when the drawing holds the shape, its bounds; a link not
  // yet shown is appended, the text rebuilt and the shape made to refer to this marker.
  void Exec_AddLink(kShapeListLink& link, kDrawing& drawing, const kCustomListColl& lists);
  // The codes of the linked items in link order, joined by ","; links whose item is gone add nothing.
  void Exec_UpdateText(const kCustomListColl& lists);
  // The shape of that id on the drawing's layer of that id; null when either is missing.
  static kShape* Qry_LinkedShape(kDrawing& drawing, DWORD layerId, DWORD shapeId);
  // The first link with that callout id; null when there is none or the collection holds no list.
  // Writes one debug record of the id and the number of lists, never their contents.
  static kShapeListLink* GetListItemByCalloutID(const kCustomListColl& lists, const std::string& calloutId);

  // Byte 2 (ignored when loading), callout id, stored bounds as left, right, top, bottom, linked
  // shape id, then the whole callout record.
  void Serialize(CArchive& ar) override;

  // SETTEXT is ignored; the other keywords as the callout's.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // Double click and the right button's release are ignored: no text editing, no menu.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  using kCallout::Ntfy_event;
  // Taken out of its drawing: the links of its callout id leave the document's lists, unless a copy
  // of it remains in the casebook.
  void Ntfy_deleted(kDrawWndContext& context, int& linkCounter, const kShapePath& path) override;
  // Nothing until the bounds were refreshed once (all four stored values 0); then the box beside
  // the bounds, the leader from their centre, and the tag outline.
  void Draw(SDC& dc) override;
  // A marker is not dragged and has no grips; no command applies to it.
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  std::unique_ptr<kShape> Clone() const override;

private:
  std::string m_calloutId;
  std::vector<kShapeListLink*> m_links;
  DWORD m_shapeId = 0;
  SRect m_storedBounds;
  DWORD m_layerId = 0;
};

// Brings the drawing's markers in line with the document's links: every link of the drawing is
// shown by a marker (an existing one of its shape or callout id, or a new one on the link's layer),
// and markers left without links are removed. Not undoable; the caller refreshes the bounds with
// command 40828 and never runs it on a form page.
void SyncCustomListMarkers(kDrawing& drawing, kCustomListColl& lists);
