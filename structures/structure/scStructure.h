#pragma once
// The structure shape: a building or a room drawn as walls laid corner to corner, with doors and
// windows set into them, all held in its member list. The walls keep their lines in a local,
// axis-aligned frame; the structure turns that frame by its angle about the centre of the walls'
// footprint bounds. Every change of members, geometry or style ends with Exec_Recalc, which brings
// the reference lines, joins, frame and reference copies in line with the wall lines and the angle;
// the rotation handle is a cache every recalculation drops.

#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/figure/kFigure.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/collections/scShapeColl.h"
#include "shapes/seams/IStructDimLine.h"
#include "shapes/shape/kShape.h"

#include <memory>
#include <string>
#include <vector>

class seWall;
class seWallElement;

class scStructure : public kShape {
  DECLARE_SERIAL(scStructure)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kPropertyDialog = 1163;
  static constexpr UINT kTypeName = 5026;
  static constexpr UINT kContextMenu = 2557;
  static constexpr UINT kHint = 5094;
  static constexpr UINT kTouchHint = 5299;
  // The rotation handle of the structure's own handle cache.
  static constexpr int kRotateHandleId = 4476;
  static constexpr int kRotateHandleKind = 3;
  static constexpr std::int32_t kRotateDragKind = 14;
  // printFlags: exterior and interior dimension lines are printed.
  static constexpr BYTE kPrintExterior = 1;
  static constexpr BYTE kPrintInterior = 2;
  // How a creation step ends, the figures' track results under the names the drawing code reads: the
  // drawing goes on, is abandoned or is complete.
  static constexpr kFigure::TrackResult kCreateGoOn = kFigure::kTrackGoOn;
  static constexpr kFigure::TrackResult kCreateAbandoned = kFigure::kTrackCancel;
  static constexpr kFigure::TrackResult kCreateComplete = kFigure::kTrackDone;

  // No members, angle 0, print flags 0, an empty frame.
  scStructure();
  // Takes every shape over in that order; recalculates when there was one.
  explicit scStructure(std::vector<std::unique_ptr<kShape>> shapes);
  // A clone of every shape that can be cloned; then recalculates.
  explicit scStructure(const std::vector<const kShape*>& shapes);
  // Adopts the shape when there is one; then recalculates.
  explicit scStructure(std::unique_ptr<kShape> shape);
  // The style, flags and properties, the members (CopyMembers), the kShape part once more and the
  // paint bounds.
  scStructure(const scStructure& other);
  ~scStructure() override;

  // Schema byte 1 (read and ignored), the kShape part, the member list, the angle (double) and the
  // print flags (byte). Loading drops the caches and recalculates.
  void Serialize(CArchive& ar) override;
  // The members' contents, the angle and the print flags; loading recalculates.
  void SerializeContents(CArchive& ar) override;

  // --- The structure's own operations ---
  scShapeColl& Qry_Members() { return m_members; }
  const scShapeColl& Qry_Members() const { return m_members; }
  // The walls in member order.
  std::vector<seWall*> Qry_Walls() const;
  double Qry_Angle() const { return m_angle; }
  // The walls' thickness: the style's line profile, 0 while the line is switched off.
  std::int32_t Qry_Thickness() const { return Qry_Style().Qry_LineProfile(); }
  BYTE Qry_PrintFlags() const { return m_printFlags; }
  void SetPrintFlags(BYTE flags) { m_printFlags = flags; }
  const cfRect& Qry_Frame() const { return m_frame; }
  const SRect& Qry_PaintBounds() const { return m_paintBounds; }
  const std::vector<olLn>& Qry_RefCopies() const { return m_refCopies; }
  // Re-anchors the members after walls came or went in a turned structure, rejoins the walls,
  // rebuilds the frame, drops the caches and refreshes the reference copies.
  void Exec_Recalc();
  // The source's members anew: each wall's clone with new ids, followed by clones of its elements
  // bound to the clone; elements of no wall are left behind. Then angle, paint bounds and print
  // flags; recalculates.
  void CopyMembers(const scStructure& source);
  // The member named by the first selected id, when there is one.
  bool Qry_FocusMember(kShape*& member) const;
  // The world point in the local frame: turned back by the angle about the walls' centre.
  SPoint ToLocal(const SPoint& point) const;
  // The walls' footprint bounds turned about their own centre by the angle.
  cfRect Qry_FrameRect() const;
  // The frame centre moved along the frame's width by half the width and 18 device pixels (rounded
  // up) and turned with the frame.
  SPoint Qry_RotateHandlePoint(SDC& dc) const;
  // The label's box and angle: the style's text wrapped to the frame's width, just above the frame's
  // top edge, turned with the frame but never upside down. False without a text.
  bool Qry_LabelRect(SDC& dc, SRect& rect, double& angle) const;
  // Walls by ascending nearest-end distance from the frame centre, at the front of the member list.
  void Exec_SortWalls();
  void Exec_DropRefCopies() { m_refCopies.clear(); }

  // --- Dimension lines: a cache every recalculation drops ---
  using DimLines = std::vector<std::unique_ptr<IStructDimLine>>;
  using DimLineRefs = std::vector<IStructDimLine*>;
  const DimLines& Qry_DimLines() const { return m_dimLines; }
  double Qry_DimZoom() const { return m_dimZoom; }
  // A fresh set for the whole structure, `offset` off the faces (0: 12 device pixels); each line's
  // label laid out for the context's output (withText) or for the screen, classified against the
  // reference copies and, when exterior, placed.
  void Exec_BuildDimLines(double offset, SDC& dc, bool withText) const;
  void Exec_DropDimLines() { m_dimLines.clear(); }
  // What the lines' labels keep clear of: the wall lines, the hinged doors' lines, the rotation
  // handle when built, and the name as laid out on the context.
  StructDimLineObstacles Qry_DimLineObstacles(SDC& dc) const;
  // The lines of other walls and clearances ending at the wall (touching) and of its own faces
  // (own), building the set first when there is none; those whose label fits among them.
  DimLineRefs Qry_WallDimLines(const seWall& wall, SDC& dc, bool touching, bool own);
  // The lines of other walls ending at the wall, and those of the wall's own faces.
  DimLineRefs Qry_DimLinesEndingAt(const seWall& wall) const;
  DimLineRefs Qry_DimLinesOfWall(const seWall& wall) const;
  // Copies of the lines a new wall from start to end (local) would bring that end at it, as
  // shapes in the world.
  std::vector<std::unique_ptr<kShape>> Qry_LinesTouchingNewWall(const SPoint& start, const SPoint& end, SDC& dc) const;
  // A new set for the element's wall face, cut at the openings, whose labels fit; the caller's.
  DimLines Qry_ElementDimLines(const seWallElement& element, SDC& dc);
  // The length text a wall shows while it is drawn: from its own lines (the first, or the second
  // when that lies on the wall's left).
  std::string Qry_WallLengthText(const seWall& wall, const kDgmScale& scale) const;
  // Exclusive-or feedback on the context's overlay: painting skips a line whose key a line painted
  // before it in the same call has, and marks each painted line; erasing paints the marked lines
  // again and clears their marks.
  static void Draw_DimLinesXor(SDC& dc, const DimLineRefs& lines);
  static void Exec_EraseDimLines(SDC& dc, const DimLineRefs& lines);
  void Draw_WallDimLinesXor(SDC& dc, const seWall& wall);
  void Exec_EraseWallDimLines(SDC& dc, const seWall& wall);
  void Draw_ElementDimLinesXor(SDC& dc, const seWallElement& element);
  // The member's feedback lines taken off the screen again.
  void Exec_EraseMemberDimLines(SDC& dc, kShape& member);
  // The structure's own lines whose labels fit, built when there are none, and the rotation
  // handle built when missing; the member's lines (a wall's, or an element's face).
  void Draw_OwnDimLinesXor(SDC& dc);
  void Draw_MemberDimLinesXor(SDC& dc, const kShape& member);
  // Every line of the structure's own set that is on screen taken off again.
  void Exec_EraseAllDimLines(SDC& dc);

  // [Structure] NewWallLength, "10 ft" by default, 7620 when the text does not parse.
  static std::int32_t Qry_NewWallLength(const kDgmScale& scale);
  // Where a wall dropped at the point at the angle (whole degrees) runs, in the local frame: from
  // the nearest crossed wall to the next, else `length` long about the point; joined ends within
  // the tolerance of a wall's end snap onto it. False when it has no length.
  bool Qry_NewWallPlacement(const SPoint& drop, int degrees, double tolerance, std::int32_t length, SPoint& start,
                            SPoint& end) const;
  // The first wall whose line passes near the dropped point, the point's fraction along it and the
  // width text as a length (3 ft when it does not parse). False when no wall is near.
  bool Qry_ElementPlacement(const SPoint& drop, const std::string& widthText, double tolerance, const kDgmScale& scale,
                            DWORD& wallId, double& position, double& width) const;
  // The member under the event's pointer takes the focus and shows its lines; the focus member
  // before it gives them up; with none the structure shows its own. The member hovered, or null.
  kShape* Exec_HoverMember(event_mouse& event);
  // One mouse event of drawing the structure corner by corner (a track result).
  kFigure::TrackResult Exec_TrackCreate(event_mouse& event);

  // --- kShape ---
  using kShape::Ntfy_event;
  // LINEWIDTH sets the wall thickness within one inch and ten feet; DLPRTINT and DLPRTEXT which
  // dimension lines print; other keywords the base's, then the style goes to the walls.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // Properties... (33350) edits the structure's style pages; other commands the base's.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // Delete takes the focus member away, a wall with its doors and windows; never one of the last
  // two walls. Other keys the base's.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  // A wall, door or window dropped from the symbol side bar, one undoable step even when nothing
  // could be added.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  // While a payload is dragged over: whether the structure takes it, and the preview of the new
  // wall or opening (the caller's); a shape that aligns to walls is given the nearest one's angle.
  kShape* Qry_DropTarget(event_OLEDrag& event) override;
  kShape* Exec_Drop(event_OLEDrag& event) override;
  // Button up and Ctrl+move hover over the members; with Ctrl the member under the pointer is
  // offered as a keyword payload to drag out. Other mouse events the base's.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // The body moves the structure's frame, the rotation handle turns it; the end records a
  // kCmdOffset or kCmdRotate that the following dependents share. A drag on the focus member is the
  // member's, recorded as one kCmdMorphShape of the structure before it.
  ksDragTracker* Exec_BeginDrag(event_mouse& event) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  void Draw_Tracking(SDC& dc) override;
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  int Qry_CreateResult() const override { return m_createResult; }
  // The focus member's measurements; while drawn, the angle between the last two walls; else the
  // frame's.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  // Leaving the member list, the lines drawn on screen are forgotten.
  void Ntfy_deselected(kDrawWndContext& context) override;
  // A new view drops the lines (they follow the zoom); around a scroll the drag feedback, the
  // dragged member's lines included, is taken off and put back.
  void Ntfy_event(event_drawWndState& event) override;
  // Changed options ("OPTCHANGE") drop the lines, which show lengths in the options' units.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw(SDC& dc) override;
  void Draw_Export(SDC& dc) override;
  // The dimension lines that printFlags asks for, each key once.
  void Draw_Background(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_TrackingAll(SDC& dc) override;
  void Exec_BuildHandles(SDC& dc) override;
  void Exec_DropHandleCache() override;
  void Exec_ResetHandles() override;
  void Exec_SetActiveHandle(int handleIndex) override;
  void Exec_ApplyStyleToParts() override;
  void SetStyle(const kStyle& style) override;
  UINT Qry_ContextMenuId() const override;
  UINT Qry_HintText(std::string& text) const override;
  SRect Qry_Bounds() const override;
  // The frame with the members and the label, or with the text layout and the painted bounds;
  // with the exterior dimension lines of a drag image, or those that print.
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  CHandlePoint* Qry_HitHandle(const SPoint& point, kDrawWndContext& context) override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  kShape* Qry_FindById(const DWORD* path, int index, int count) override;
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override;
  std::unique_ptr<kShape> Clone() const override;
  bool Qry_CollectIds(std::vector<DWORD>& ids) const override;
  UINT Qry_PropertyDialogId() const override;
  UINT Qry_TypeNameId() const override;
  bool Qry_IsStructure() const override;
  bool Qry_IsCompound() const override;
  bool Qry_IsSymbolic() const override;
  bool Qry_CanArrange() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

private:
  // Members painted, their device bounds kept when asked, then the label.
  void Draw_Members(SDC& dc, bool keepBounds);
  // The style the walls take from a given one: the structure's own profile and fill state kept.
  kStyle Qry_WallStyle(const kStyle& style) const;
  // The structure's invalidation rectangle with detail, in the window when there is one.
  void InvalidateIn(kDrawWndContext* context) const;
  // The focus member while it is being dragged.
  bool Qry_MemberDragging(kShape*& member) const;
  // Each wall's reference line copied, in wall order.
  void Exec_RefreshRefCopies() const;
  // The offset of printed lines from the faces: half the font's height, else the wall thickness.
  double Qry_PrintedDimLineOffset(SDC& dc) const;
  // The rectangle joined with the invalidation rectangles of the exterior lines.
  SRect JoinExteriorDimLines(SRect rect, SDC& dc, int flag) const;
  // The dragged member's lines taken off the screen and forgotten by its tracker.
  static void Exec_EraseTrackerDimLines(SDC* dc, kShape& member);
  // The turn that aligns the dragged shape to the nearest wall as its AlignToWall letter says, set as
  // the event's angle.
  void Exec_AlignDraggedShape(event_OLEDrag& event) const;
  // The drag-over feedback of a new wall: a symbol of its band and the lines that would end at it
  // (the band alone while no symbol maker is installed). The lines on screen are erased and freed.
  std::unique_ptr<kShape> Exec_NewWallFeedback(const SPoint& drop, int degrees, double tolerance,
                                               const kDgmScale& scale, kDrawWndContext* context);
  // A kCmdMorphShape of the snapshot under the title.
  static void Exec_RecordMorph(ICmdMachine& machine, GlobalBlock snapshot, UINT title);
  // LastWallLen (property 42) as the structure shows it.
  void SetLastWallLen(const std::string& text);
  // A length typed into LastWallLen sets the wall before the last: its end moves by the difference
  // from the length its own line shows, and the last wall moves with that end.
  void Exec_ApplyTypedLength(const std::vector<seWall*>& walls, const kDgmScale& scale);
  // The follow-up of a member list read from an archive.
  void Exec_AfterLoad();

  scShapeColl m_members;
  double m_angle = 0.0;
  BYTE m_printFlags = 0;
  cfRect m_frame;
  SRect m_paintBounds;
  std::unique_ptr<SPoint> m_rotateHandle;
  // The reference copies and dimension lines are caches the invalidation rectangle may build.
  mutable std::vector<olLn> m_refCopies;
  mutable DimLines m_dimLines;
  // The text the structure last wrote into LastWallLen: a different one was typed. Never stored.
  std::string m_lastWallLenShown;
  // The answer of the last creation step. Never stored.
  int m_createResult = kCreateGoOn;
  // The context's zoom when the dimension lines were built.
  mutable double m_dimZoom = 0.0;
};
