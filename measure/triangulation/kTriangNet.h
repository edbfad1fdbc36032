#pragma once
// The triangulation net: a shape that owns the reference points placed on a drawing and the marker
// points measured from them. Reference points carry the letters A to Z in placing order; marker
// points are located from two reference points, their distances in metres and the net's unit scale
// whenever they are painted, bounded or searched. The net paints its points with labels, highlights
// the reference pair of the row the measurement dialog edits, lets the user drag reference points
// (the markers follow), keeps its unit scale in step with the drawing scale and offers its nearest
// marker point to snap to.

#include "measure/triangulation/kMarkerTrPt.h"
#include "measure/triangulation/kRefPt.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/seams/IFieldSnapSource.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class XmlCursor;
class kDgmScale;

class kTriangNet : public kShape, public IFieldSnapSource {
  DECLARE_SERIAL(kTriangNet)

public:
  static constexpr BYTE kSchema = 1;
  // The class's own flag set and its print bits: the reference points, the marker points.
  static constexpr int kFlagSet = 10;
  static constexpr DWORD kPrintRefPoints = 1;
  static constexpr DWORD kPrintMarkers = 2;
  // The reference pair the measurement dialog highlights, as decimal identifiers.
  static constexpr WORD kPropHighlightFirst = 8201;
  static constexpr WORD kPropHighlightSecond = 8202;
  static constexpr UINT kMenu = 2604;
  static constexpr UINT kPropertyDialog = 1163;
  static constexpr UINT kTypeName = 5840;
  // The drag of a reference point's grip.
  static constexpr std::int32_t kRefPointDrag = 18;

  // Unit scale 0; print bits from [PrintMeasurements] InclFmMarkers.
  kTriangNet();
  // Holds the point, when given, as its first reference point, with the unit scale of the scale.
  kTriangNet(std::unique_ptr<kRefPt> first, const kDgmScale& scale);
  kTriangNet(const kTriangNet& other);
  // The kShape part, the unit scale and copies of both collections made through their archive form
  // (identifiers, labels and the last issued identifiers carry over); caches reset, editing 0.
  kTriangNet& operator=(const kTriangNet& other);

  // --- Members ---
  // The identifiers of the reference points in collection order.
  void Qry_RefPtIds(std::vector<DWORD>& ids) const;
  const kRefPt* FindRefPt(DWORD id) const;
  kRefPt* FindRefPt(DWORD id);
  // The label of the reference point; empty when there is none.
  void Qry_RefPtLabel(std::string& label, DWORD id) const;
  // The identifier of the first reference point whose label equals the text exactly; 0 for none.
  DWORD Qry_RefPtIdByLabel(const std::string& label) const;
  // The marker points in collection order; the net keeps them.
  void Qry_Markers(std::vector<kMarkerTrPt*>& markers) const;
  std::size_t Qry_RefPtCount() const { return m_refs.Qry_Count(); }
  std::size_t Qry_MarkerCount() const { return m_markers.Qry_Count(); }
  const kShapeColl& Qry_RefPoints() const { return m_refs; }
  const kShapeColl& Qry_MarkerPoints() const { return m_markers; }
  // Appends the point (the collection issues its identifier), then relabels; nothing for null.
  void AddRefPoint(std::unique_ptr<kRefPt> point);
  // Appends the marker point; returns its identifier (0 for null).
  DWORD AddMarker(std::unique_ptr<kMarkerTrPt> marker);
  // Empties the marker collection.
  void RemoveAllMarkers() { m_markers.RemoveAll(); }
  // The letters of string 5841 split at "|" to the reference points in turn; empty labels beyond.
  void RelabelRefPoints();
  // The located marker position nearest to the point (squared distance, the first on ties); false
  // when no marker point can be located.
  bool Qry_NearestMarker(const SPoint& point, SPoint& nearest) const;

  // --- Exports (the marker points in collection order, whether or not they can be located) ---
  // A 7-bit RTF document: the title, then a table of the titles and per marker point its name,
  // description, reference labels (empty for a point that is gone) and distances in feet, or metres
  // when metric, at the drawing scale.
  std::string ExportRtf(const kDgmScale& scale, const std::string& title, bool metric) const;
  // Adds a "TriangulationMeasurements" element after the writer's main position holding
  // "MarkerPoints" with a "MarkerPt" per marker point (ID, Description, RefPt1, Distance1, RefPt2,
  // Distance2 with the stored metres, Direction "L" when shaded, else "R"), and leaves the writer on
  // it.
  void ExportXml(XmlCursor& writer) const;

  // --- Scale and state ---
  std::int32_t Qry_UnitScale() const { return m_unitScale; }
  // The logical units of one metre at the scale.
  void SetUnitScale(const kDgmScale& scale);
  DWORD Qry_NetFlags() const { return m_netFlags; }
  // Both print bits set or cleared.
  void SetPrintBits(bool on);
  // Both print bits from [PrintMeasurements] InclFmMarkers.
  void Exec_ApplyPrintSetting();
  DWORD Qry_Editing() const { return m_editing; }
  // 1 while the measurement dialog is open: the highlight properties are drawn.
  void SetEditing(DWORD editing) { m_editing = editing; }
  // The cached 3-point size for the context.
  int Qry_MarkSize(SDC& dc) const;

  // --- IFieldSnapSource ---
  bool Qry_SnapPoint(const SPoint& point, SPoint& nearest) const override;

  // --- kShape ---
  // Schema byte 1, the kShape part, the net flags (presence byte and word), then the contents.
  void Serialize(CArchive& ar) override;
  // The unit scale, the reference collection and the marker collection in the shape collection's
  // form. Loading empties the markers and resets the caches first, and refuses (badClass) a member
  // of another kind.
  void SerializeContents(CArchive& ar) override;
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  // A net does not turn: both only reset the caches.
  void Exec_Rotate(double radians) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Exec_ResetHandles() override;
  void Draw_Tracking(SDC& dc) override;
  void Draw_Export(SDC& dc) override;
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  UINT Qry_ContextMenuId() const override;
  SRect Qry_DeviceBounds(SDC& dc) const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Exec_UnionInvalidBounds(SDC& dc, int flag, SRect& bounds) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  // The centre of the reference points' bounds.
  SPoint Qry_Center() const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  UINT Qry_TypeNameId() const override;
  bool Qry_RotateEnabled() const override;
  int Qry_FlagSet(DWORD*& word) override;

  // The area painted for the context: the reference points' marker boxes; with the markers flag,
  // under the label font, each marker point's boxes; while editing, the arc of the highlight.
  SRect Qry_PaintArea(SDC& dc, bool markers) const;

private:
  // The two highlighted reference points while editing, when both properties name existing ones.
  bool Qry_Highlight(const kRefPt*& first, const kRefPt*& second) const;
  // Resets the caches when the context's first twips factor is not the one last seen.
  void Exec_CheckTwipsFactor(SDC& dc);
  // The unit scale carried through a geometric change of the segment (0, 0)-(50v, 50v).
  template <class Change>
  void Exec_CarryUnitScale(const Change& change);
  void Exec_DrawRefPoints(SDC& dc);
  void Exec_DrawMarkers(SDC& dc, bool labels);
  void Exec_DrawHighlight(SDC& dc) const;

  kShapeColl m_refs;
  std::int32_t m_unitScale = 0;
  kShapeColl m_markers;
  DWORD m_netFlags = 0;
  mutable std::int32_t m_markSize = 0;
  DWORD m_editing = 0;
  double m_twipsFactor = 0.0;
};

// The label font height in twips: [TriangNet] FontHeightPts x 20, in device-size mode through the
// context's twips factors.
int GetTriangNetFontHeight(const SDC& dc);
