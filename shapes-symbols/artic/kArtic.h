#pragma once
// The articulated symbol: a symbol whose parts can be posed, such as a figure whose arm turns at the
// shoulder, elbow and wrist. The parts stay in their own local coordinates; joints hang each part
// from a parent part; a placement matrix maps local to world; pose records rotate or stretch single
// parts. What is painted and hit-tested are the display parts: copies of the parts rebuilt in world
// coordinates from these three after every change, so a pose never changes the parts themselves and
// can be re-applied, merged and undone.
//
// Matrices are row-vector matrices (the translation in the third row; M followed by N is M x N).
// Walks over the joints never enter a part twice, so joints that form a cycle (which a stored file
// may hold) pose nothing twice and never recurse without end.

#include "geometry/SMatrix.h"
#include "geometry/SRect.h"
#include "shapes-symbols/artic/kArticConn.h"
#include "shapes-symbols/artic/kArticEvent.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class kArtic : public kShape {
  DECLARE_SERIAL(kArtic)

public:
  // The body version written; 1 has no pose records.
  static constexpr BYTE kVersion = 2;
  static constexpr UINT kContextMenu = 2512;
  static constexpr UINT kPropertyDialog = 1163;
  // The Name of the primary part, compared without regard to case.
  static constexpr const char* kPrimaryName = "ArticPrimary";
  static constexpr WORD kPropName = 17;
  static constexpr WORD kPropClass = 21;
  static constexpr WORD kPropArticConn1 = 50;
  static constexpr WORD kPropArticConn2 = 51;
  static constexpr WORD kPropTxtPosn = 12;
  static constexpr WORD kPropDragDropColor = 507;

  using Joints = std::vector<std::unique_ptr<kArticConn>>;
  using Poses = std::vector<std::unique_ptr<kArticEvent>>;

  // An empty symbol for loading: no parts, primary id 0, a 1 x 1 zero placement, a zero frame.
  kArtic();
  // Builds the symbol from a library symbol's shapes (parts and joint markers) and takes them
  // over; the list is empty afterwards. Null entries are left out.
  explicit kArtic(std::vector<std::unique_ptr<kShape>>& shapes);
  kArtic(const kArtic& other);
  kArtic& operator=(const kArtic&) = delete;
  ~kArtic() override;

  // Clears this symbol and copies the other's base data, parts (same ids), placement, joints, pose
  // records and primary id; rebuilt.
  void CopyFrom(const kArtic& other);

  // A version byte (2), the kShape part, the primary id, then the body of that version.
  void Serialize(CArchive& ar) override;
  // The body alone, version 2.
  void SerializeContents(CArchive& ar) override;

  // --- Model ---
  const kShapeManager& Qry_Parts() const { return m_parts; }
  const kShapeManager& Qry_DisplayParts() const { return m_display; }
  const Joints& Qry_Joints() const { return m_joints; }
  const Poses& Qry_Poses() const { return m_poses; }
  const SMatrix& Qry_Placement() const { return m_placement; }
  std::int32_t Qry_PrimaryId() const { return m_primary; }
  std::int32_t Qry_ProjectionId() const { return m_projection; }
  const SRect& Qry_Frame() const { return m_frame; }
  // Appends a pose record; the caller rebuilds.
  void Exec_AddPose(std::unique_ptr<kArticEvent> record);

  // The display parts from scratch: copies of the parts under the placement in the symbol's style,
  // the joints' world points, then every stretch record and after them every rotation record.
  void Exec_Rebuild();
  void Exec_CalcFrame();
  void Exec_Clear();
  // The first joint (in joint order) whose child (parent) is the part; false when there is none.
  bool Qry_ParentJoint(std::int32_t part, SPoint& local, SPoint& world) const;
  bool Qry_ChildJoint(std::int32_t part, SPoint& local, SPoint& world) const;
  // Turn or move every display part and joint below the part, each part once.
  void Exec_RotateSubtree(std::int32_t part, double angle, const SPoint& centre);
  void Exec_ShiftSubtree(std::int32_t part, const SPoint& delta);
  // The drag feedback of the part and of every part below it, each drawn exactly once.
  void Draw_SubtreeTracking(SDC& dc, std::int32_t part);
  // Removes the part with everything below it; the joint that held it becomes an end joint. The
  // primary part stays.
  void Exec_RemovePart(std::int32_t part);
  // Replaces the pose of the joint's parent part by a stretch and a rotation that bring the joint
  // onto the target. The caller rebuilds.
  void Exec_AimPart(const kArticConn& joint, const SPoint& target);
  // Aims every joint of the projection part.
  void Exec_AimProjection(const SPoint& target);
  // The topmost display part nearest the point, the primary part left out; 0 when none.
  std::int32_t Qry_NearestPart(const SPoint& point) const;
  // The label box of the first display part marked as one, its angle and whether the text is
  // fitted into it.
  bool Qry_LabelBox(SRect& box, double& angle, bool& constrain) const;
  // The projection part (a line shape) among the parts or the display parts; null without one.
  kShape* Qry_ProjectionPart() const;
  kShape* Qry_ProjectionDisplayPart() const;
  // The world point of the first joint of the projection part.
  bool Qry_ProjectionTip(SPoint& tip) const;
  // The frame's corners under the placement.
  std::vector<SPoint> Qry_WorldFrame() const;
  // The symbol's line thickness: 0 when its style draws no line.
  WORD Qry_LineWidth() const;
  // "articulatingsymbol".
  std::string Qry_KindText() const;

  // --- Editing ---
  // The grip handles: the rotation handle's id, and the drag modes the handles start.
  static constexpr int kRotationHandleId = 2147483647;
  static constexpr std::int32_t kMoveDrag = 1;
  static constexpr std::int32_t kRotateDrag = 14;
  static constexpr std::int32_t kPoseDrag = 17;
  // SETDIMENSION (exact case), LINEWIDTH, AR_STN and AR_WIDTH (any case; only with a projection
  // part), each one undoable command; every other keyword goes to the base.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // On the drop itself: REMOVEPART, BRINGPARTTOFRONT, SENDPARTTOBACK and DRAGDROPSETCOLOR act on the
  // part nearest the drop point, each one undoable command.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  // Properties (33350) and Ungroup (33356); the rest goes to the base.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // The right button's release offers menu 2512; the rest goes to the base.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  // The symbol, for one of its four drop keywords dropped within the tolerance of it.
  kShape* Qry_DropTarget(event_OLEDrag& event) override;
  // The preview of a drop keyword under the pointer: a circle about the part it would change, or a
  // grey copy of the part a colour would go to; null otherwise.
  kShape* Exec_Drop(event_OLEDrag& event) override;
  // A round handle on each joint not held by the primary part (id: the joint's index), the frame's
  // handles, then the rotation handle.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  // A frame handle resizes, the rotation handle turns, a joint handle poses the part it ends.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // The base's move, unless a handle drag began; a press on the frame pins the projection's tip
  // unless Control is held.
  ksDragTracker* Exec_BeginDrag(event_mouse& event) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  // Re-aims a pinned projection, merges a pose into one rotation record, rebuilds, then the base
  // records the drag.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  void Draw_Tracking(SDC& dc) override;
  // The common list, then stretchLimits (117), ArticNoMergePnt and canSelectComponents.
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

  // --- kShape ---
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_MoveTo(const SPoint& point) override;
  // Moves the placement, the display parts and the joints' world points; nothing is rebuilt.
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Exec_ApplyStyleToParts() override;
  void SetStyle(const kStyle& style) override;
  UINT Qry_ContextMenuId() const override;
  std::string Qry_Measurements(const std::string& request) const override;
  DWORD Qry_LinkedShapeId() const override;
  std::string Qry_FigureKind() const override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  bool Qry_HasText() const override;
  bool Qry_HasSymbolText() const override;
  bool Qry_FillRect(kRect& rect) const override;
  SPoint Qry_Center() const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  bool Qry_IsSymbolic() const override;

private:
  // Building from a symbol's shapes.
  void Exec_Build(std::vector<std::unique_ptr<kShape>>& shapes);
  // Deletes the joints that reach a part a second time, breadth first from the primary part.
  void Exec_RemoveCycles();
  // The body of that version.
  void SerializeBody(CArchive& ar, BYTE version);
  // The stretch and rotation records onto the display parts.
  void Exec_ApplyStretch(const kArticEvCS& record);
  void Exec_ApplyRotation(const kArticEvCR& record);
  // The display part with the id; null when there is none.
  kShape* Qry_Display(std::int32_t part) const;
  // The walk below a part shared by the subtree operations: `onJoint` gets every joint whose parent
  // is a part reached; the walk goes on into a child not entered before when `descend` says so.
  // No part is entered twice, whatever joints the file held.
  void WalkSubtree(std::int32_t part, const std::function<void(kArticConn&)>& onJoint,
                   const std::function<bool(std::int32_t)>& descend);
  // The first joint that holds the part (its child is the part), or that the part holds.
  bool Qry_FirstJoint(std::int32_t part, bool holdingIt, SPoint& local, SPoint& world) const;
  // Whether a part has that id.
  bool Qry_HasPart(std::int32_t part) const;
  // The frame under the placement as a rectangle (centre, sides, rotation); the display bounds
  // when the frame is empty.
  kRect Qry_PlacedFrame() const;
  // The painting stages.
  void Draw_Plain(SDC& dc);
  void Draw_Merged(SDC& dc);
  void Draw_FillPass(SDC& dc);
  void Draw_Label(SDC& dc);
  // The editing steps.
  void Exec_SetDimension(event_shapeAttrib& event, ICmdMachine& machine);
  void Exec_ProjectionKeyword(event_shapeAttrib& event, ICmdMachine& machine);
  void Exec_Ungroup(ICmdMachine& machine);
  // The world point of the part's parent joint (the pivot it turns about); false without one.
  bool Qry_Pivot(std::int32_t part, SPoint& pivot) const;
  // The frame drag: the placement follows the moved handle, the opposite corner kept.
  void Exec_DragFrameHandle(const SPoint& point, ksDragTracker& tracker);
  void Exec_DragPose(const SPoint& point, ksDragTracker& tracker, kShape* shape);

  kShapeManager m_parts;
  std::int32_t m_primary = 0;
  SMatrix m_placement;
  Joints m_joints;
  Poses m_poses;
  kShapeManager m_display;
  SRect m_frame;
  std::int32_t m_projection = 0;
};
