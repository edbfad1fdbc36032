#pragma once
// The countertop: a run of kitchen or bar counter seen from above, a band of given depth following a
// chain of straight sections from a start point, mitred at the joints, with an optional round or
// angled treatment at any corner of its outline. The start point, the sections and the corner map
// are its state; the centre lines, the two edges and the outline are derived by Exec_Rebuild after
// every change but an offset.
//
// Corner key: bits 0-15 the corner index i along the edge, bit 16 the edge (0 edge A, on the left of
// the centre line; 1 edge B). Corner i < n is the start of the edge's line i, corner n the end of its
// last line (n sections, 2 (n + 1) corners). Corner value: bits 0-15 the setback, bit 16 the kind
// (0 round, 1 angled). A corner without an entry is square.

#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/shape/kShape.h"
#include "structures/countertops/kCtrSeg.h"

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class kCtrTop : public kShape {
  DECLARE_SERIAL(kCtrTop)

public:
  // The archive's schema byte (the run-time class schema is 1).
  static constexpr BYTE kSchema = 2;
  static constexpr std::uint32_t kEdgeB = 0x10000;
  static constexpr std::uint32_t kAngled = 0x10000;
  static constexpr std::uint32_t kSetbackMask = 0xFFFF;

  enum class CornerKind : std::uint8_t { kRound = 0, kAngled = 1 };

  // The drags of a countertop: the whole shape moved or turned, or one of its grips.
  enum DragKind : std::int32_t { kMoveDrag = 1, kRotateDrag = 14, kGripDrag = 17 };
  // What a grip does, in bits 16 and up of its code; bits 0-15 are the section's index. The depth
  // grips measure from the opposite edge: kDepthFromB sits on edge A, kDepthFromA on edge B.
  enum GripType : std::uint32_t {
    kRotateShapeGrip = 0,
    kStartGrip = 1,
    kEndGrip = 2,
    kRotateSectionGrip = 3,
    kDepthFromB = 8,
    kDepthFromA = 9
  };
  static constexpr std::uint32_t GripCode(GripType type, std::size_t section)
  {
    return (static_cast<std::uint32_t>(type) << 16) | (static_cast<std::uint32_t>(section) & 0xFFFF);
  }
  // Lengths and depths that grip drags never go below.
  static constexpr double kShortestDrag = 25.0;

  // The corner nearest a point: its mitre point, distance and key.
  struct NearestCorner {
    SPoint point;
    double distance = 0.0;
    std::uint32_t key = 0;
  };

  kCtrTop() = default;
  explicit kCtrTop(const SPoint& start);
  // The kShape part, the start point, new copies of the sections and the corner entries; rebuilt.
  kCtrTop(const kCtrTop& other);
  kCtrTop& operator=(const kCtrTop&) = delete;
  ~kCtrTop() override;

  // Schema byte 2 (not checked on reading), the kShape part, then the contents form.
  void Serialize(CArchive& ar) override;
  // The start point, the sections as an object array and the corner map (count, then key and value
  // as 32-bit numbers, ascending by key). Loading replaces everything and rebuilds.
  void SerializeContents(CArchive& ar) override;

  static constexpr std::uint32_t CornerKey(std::uint32_t index, bool edgeB) { return index | (edgeB ? kEdgeB : 0u); }
  static constexpr std::uint32_t CornerValue(std::uint32_t setback, CornerKind kind)
  {
    return (setback & kSetbackMask) | (kind == CornerKind::kAngled ? kAngled : 0u);
  }

  // --- The countertop's own operations ---
  const SPoint& Qry_Start() const { return m_start; }
  void SetStart(const SPoint& start) { m_start = start; }
  const std::vector<std::unique_ptr<kCtrSeg>>& Qry_Sections() const { return m_sections; }
  std::vector<std::unique_ptr<kCtrSeg>>& Qry_Sections() { return m_sections; }
  // Appends a section; the caller rebuilds.
  void AddSection(double length, double depth, double angle);
  const std::map<std::uint32_t, std::uint32_t>& Qry_Corners() const { return m_corners; }
  // Treats the corner (replacing any treatment); the caller rebuilds.
  void SetCorner(std::uint32_t key, std::uint32_t setback, CornerKind kind);
  // Makes the corner square again; the caller rebuilds.
  void ClearCorner(std::uint32_t key) { m_corners.erase(key); }
  const cfPolyg& Qry_Outline() const { return m_outline; }
  const std::vector<olLn>& Qry_CentreLines() const { return m_centreLines; }
  const std::vector<olLn>& Qry_EdgeA() const { return m_edgeA; }
  const std::vector<olLn>& Qry_EdgeB() const { return m_edgeB; }

  // Derives the centre lines, the mitred edges and the outline with its corner treatments.
  void Exec_Rebuild();
  // Deletes the sections, empties the corner map and deletes the derived lines and outline.
  void RemoveAll();
  void Exec_FreeLines();
  // The first mitre corner (edge A's, then edge B's) nearest the point; false without sections.
  bool Qry_NearestCorner(const SPoint& point, NearestCorner& nearest) const;
  // What a corner tool keyword does to the corner nearest the point: "CORNERSQUARE" makes it square,
  // "CORNERROUND" rounds it and any other "CORNER…" keyword cuts it, by the setback; rebuilt. False
  // for any other keyword or without sections.
  bool Exec_ApplyCornerTool(const std::string& keyword, const SPoint& point, std::uint32_t setback);
  // Where the whole-shape rotation grip sits and the centre it turns the countertop about, with
  // `unitsPerPixel` world units to a device pixel. False without sections.
  bool Qry_RotateGrip(double unitsPerPixel, SPoint& position, SPoint& centre) const;
  // The angle at the joint of end section `section` with its neighbour (pi for a straight run);
  // pi for a section that has no neighbour.
  double Qry_EndJointAngle(std::size_t section) const;

  // --- kShape ---
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  bool Qry_IsStructure() const override;
  // With exactly one section: its depth, " x " and its length, each with the line width added.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using kShape::Exec_WriteMeasurements;
  // Properties... (33350) opens the counter's property sheet; other commands as for any shape.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // The right button's release opens the countertop's context menu.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // A move or turn as one offset or rotation that the dependents share; a grip drag as a snapshot.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  // A section rotation grip moves in 15-degree steps about its pivot when the event asks to snap.
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  UINT Qry_ContextMenuId() const override;
  UINT Qry_PropertyDialogId() const override;
  // Start, end, section rotation and depth grips of each section, then the whole-shape rotation grip.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  // A grip under the point starts a turn of the whole shape or a grip drag.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // The corner tools: a drop of one of their keywords treats the nearest corner as one undoable step.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  // The countertop for the three corner tool keywords near it (or, with treated corners, near one).
  kShape* Qry_DropTarget(event_OLEDrag& event) override;
  // For the same keywords, a new circle about the nearest corner that the layer paints while dragging.
  kShape* Exec_Drop(event_OLEDrag& event) override;

private:
  // Corner c of an edge (i = 0 … n): the start of the edge's line i, or the end of its last line.
  static SPoint CornerOf(const std::vector<olLn>& edge, std::size_t i);
  void Exec_BuildLines();
  void Exec_MitreJoints();
  void Exec_BuildOutline();
  // The grip drag's steps: each works on the sections and rebuilds.
  void Exec_DragSectionEnd(GripType type, std::size_t section, const SPoint& point, double offset);
  void Exec_DragLastSectionAngle(std::size_t section, const SPoint& point);
  void Exec_DragFirstSectionAngle(const SPoint& point);
  void Exec_DragDepth(GripType type, std::size_t section, const SPoint& point);
  // The start point moved by `from` - `to`, and rebuilt: what was at `to` is back at `from`.
  void Exec_KeepInPlace(const SPoint& from, const SPoint& to);
  void Exec_WriteDragMeasurements(std::ostream& out, const kDgmScale& scale, double lineWidth) const;

  SPoint m_start;
  std::vector<std::unique_ptr<kCtrSeg>> m_sections;
  std::map<std::uint32_t, std::uint32_t> m_corners;
  cfPolyg m_outline;
  std::vector<olLn> m_centreLines;
  std::vector<olLn> m_edgeA;
  std::vector<olLn> m_edgeB;
};
