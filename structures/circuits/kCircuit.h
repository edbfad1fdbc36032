#pragma once
// The circuit: the compound shape of circuit diagrams, holding wires and the elements placed on
// them in its member list. The wires keep their lines in a local, unturned frame; the circuit turns
// that frame by its rotation about the centre of the wires' local bounds into the world. Every
// change of members, geometry or style ends with Exec_Recalc, which derives the world lines, the
// junctions, the elements' lines, the frame and the cache of world lines (the selection outline).
// The layer treats the circuit as one shape; the circuit hands selection, grips, drags and keys on
// to its selected member.

#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/figure/kFigure.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/collections/ceColl.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ceWire;
class event_OLEDrag;
class event_mouse;
class kDgmScale;

class kCircuit : public kShape {
  DECLARE_SERIAL(kCircuit)

public:
  static constexpr BYTE kSchema = 1;
  // How a creation step ends, the figures' track results under the names the drawing code reads: the
  // drawing goes on, is abandoned or is complete.
  static constexpr kFigure::TrackResult kCreateGoOn = kFigure::kTrackGoOn;
  static constexpr kFigure::TrackResult kCreateAbandoned = kFigure::kTrackCancel;
  static constexpr kFigure::TrackResult kCreateComplete = kFigure::kTrackDone;
  static constexpr UINT kPropertyDialog = 1163;
  static constexpr UINT kTypeName = 5026;
  static constexpr UINT kContextMenu = 2588;

  // No members, rotation 0, flag 0, an empty frame, cache and device bounds.
  kCircuit();
  // Takes every shape of the array over in that order, empties the array and recalculates.
  explicit kCircuit(std::vector<std::unique_ptr<kShape>>& shapes);
  // A clone of every shape that can be cloned; then recalculates.
  explicit kCircuit(const std::vector<const kShape*>& shapes);
  // Adopts the shape when there is one; then recalculates.
  explicit kCircuit(std::unique_ptr<kShape> shape);
  // The kShape part, the members anew (CopyMembers), the rotation, device bounds and flag.
  kCircuit(const kCircuit& other);
  ~kCircuit() override;

  // Schema byte 1, the kShape part, the member list, the rotation (double) and the flag byte.
  // Loading clears the member selection and the cache and recalculates.
  void Serialize(CArchive& ar) override;
  // A 32-bit id counter, every member's contents, the rotation and the flag; loading recalculates.
  void SerializeContents(CArchive& ar) override;

  // --- The circuit's own operations ---
  // The circuit's style given to every member with the circuit's own width and fill state kept;
  // the circuit's style becomes the given one; then recalculates.
  virtual void SetStyleDeep(const kStyle& style);
  ceColl& Qry_Members() { return m_members; }
  const ceColl& Qry_Members() const { return m_members; }
  double Qry_Rotation() const { return m_rotation; }
  void SetRotation(double rotation) { m_rotation = rotation; }
  BYTE Qry_FlagByte() const { return m_flag; }
  const cfRect& Qry_FrameCache() const { return m_frame; }
  const SRect& Qry_DeviceBoundsCache() const { return m_deviceBounds; }
  const std::vector<olLn>& Qry_WorldLines() const { return m_worldLines; }
  // Re-anchors the members after wires came or went in a turned circuit, derives the world lines
  // and junctions, sets the frame, drops the text layout and refreshes the cache of world lines.
  void Exec_Recalc();
  // The source's members anew: each wire's clone with a new id, followed by clones of its elements
  // in order of position, re-pointed to the clone; elements of no wire are left behind. Then the
  // rotation, device bounds and flag; recalculates.
  void CopyMembers(const kCircuit& source);
  // The wires' local bounds as a rectangle turned by the rotation about its centre.
  cfRect Qry_Frame() const;
  // The world point in the local frame: turned back by the rotation about the wires' centre.
  SPoint ToLocal(const SPoint& point) const;
  // The member named by the first selected id, or null.
  kShape* Qry_SelectedMember() const;
  // Selects the last member (in list order) near the point where the left button went down; a
  // click on the selected member changes nothing, one off every member clears the selection.
  // Answers the member selected, or null.
  kShape* Exec_SelectAt(const event_mouse& event);
  void ClearWorldLines() { m_worldLines.clear(); }
  // Wires by ascending nearer-end distance from the frame centre, at the front of the member list.
  void Exec_SortWires();
  // The label's box and angle: the style's text wrapped to the frame's width less 12 pixels a side,
  // just above the frame's top edge, turned with the frame but never upside down. False without text.
  bool Qry_LabelRect(SDC& dc, SRect& rect, double& angle) const;
  // The id and a copy of the world line of the wire nearest the point; id 0 and the line unchanged
  // without wires.
  void Qry_NearestWire(const SPoint& point, DWORD& id, olLn& line) const;

  // Where a wire dropped at the point (world) at the angle runs: across the circuit from the
  // nearest crossed wire on one side to the nearest on the other, else half [Circuit]
  // NewWireLength from the point; a joined end within the tolerance of its partner's end snaps onto
  // it. Local ends, and the world ends they turn to.
  struct WirePlacement {
    SPoint localStart;
    SPoint localEnd;
    SPoint worldStart;
    SPoint worldEnd;
    bool startJoined = false;
    bool endJoined = false;
  };
  WirePlacement Qry_NewWirePlacement(const SPoint& drop, double radians, const kDgmScale& scale,
                                     double tolerance) const;
  // [Circuit] NewWireLength, "2 in" by default, 28880 when the text does not parse.
  static std::int32_t Qry_NewWireLength(const kDgmScale& scale);
  // The first wire whose line passes near the dropped point (within the drop tolerance, at least the
  // wire's half width + 1), the point's fraction along it (the middle for a length of 0) and the
  // payload's length (half an inch when it does not parse). False when no wire is near.
  bool Qry_InlinePlacement(const event_OLEDrag& event, DWORD& wireId, double& position, double& length) const;
  // The stretch of that wire an inline element of the payload's length would cover about the
  // dropped point, in the world.
  bool Qry_InlineSegment(const event_OLEDrag& event, olLn& segment) const;
  // Adds an inline element of the line symbol shape at the position on the wire: the element
  // takes the symbol's style and length, then the circuit's style. Nothing for a shape that is no
  // line symbol or a wire that is not there. Answers the new element's id, or 0.
  DWORD Exec_AddInline(DWORD wireId, double position, std::unique_ptr<kShape> symbol);

  // --- kShape ---
  void Ntfy_event(event_drawWndState& event) override;
  // Only the drop phase acts: "ADDWIRE" adds a wire across the circuit, "ADDINLINE" a line symbol
  // from the library into the wire under the point; either is one undoable step.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  kShape* Qry_DropTarget(event_OLEDrag& event) override;
  // One mouse event of drawing the circuit corner by corner; true when the drawing ended, with
  // Qry_CreateResult telling whether it completed or was abandoned.
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  int Qry_CreateResult() const override { return m_createResult; }
  // Selects the member under the button-down point and starts the circuit's tracker; the member's
  // own drag when one is selected, else the body's.
  ksDragTracker* Exec_BeginDrag(event_mouse& event) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  // The body's drag moves the frame alone, as the feedback.
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  // A member's drag: one kCmdMorphShape of the circuit as the drag found it. The body's: a
  // kCmdOffset of the frame's move, shared by the dependents that follow the circuit.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  // The preview of a hovering "ADDWIRE" (the wire where it would go) or "ADDINLINE" (two lines
  // along the stretch it would cover); the caller owns it.
  kShape* Exec_Drop(event_OLEDrag& event) override;
  // "LINEWIDTH" (20 to 200 twips) as one undoable step; any other keyword the default way; either
  // way the members take the circuit's style.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // To the selected member; without one, "Properties..." opens the style sheet.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // A release selects the member under the button-down point; a Ctrl-drag over a wire offers
  // "ADDWIRE" at its angle; the context menu only without a selected member.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // Arrow keys to the selected member, Delete removes it (a wire with its elements, never one of
  // the last two wires).
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  UINT Qry_HintText(std::string& text) const override;
  // The selected member's; while drawing, the angle between the last two wires; else the frame's.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  void Ntfy_deselected(kDrawWndContext& context) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw(SDC& dc) override;
  void Draw_Export(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Exec_BuildHandles(SDC& dc) override;
  void Exec_DropHandleCache() override;
  void Exec_ResetHandles() override;
  void Exec_SetActiveHandle(int handleIndex) override;
  void Draw_Tracking(SDC& dc) override;
  void Draw_TrackingAll(SDC& dc) override;
  void Draw_Background(SDC& dc) override;
  void Exec_ApplyStyleToParts() override;
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  UINT Qry_ContextMenuId() const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  kShape* Qry_FindById(const DWORD* path, int index, int count) override;
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override;
  CHandlePoint* Qry_HitHandle(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;
  bool Qry_CollectIds(std::vector<DWORD>& ids) const override;
  UINT Qry_PropertyDialogId() const override;
  UINT Qry_TypeNameId() const override;
  bool Qry_IsCompound() const override;
  bool Qry_IsSymbolic() const override;
  bool Qry_CanArrange() const override;

private:
  // Invalidates the circuit with its label in the window, when there is one.
  void Exec_InvalidateWhole(kDrawWndContext* context) const;
  // The wires in member order.
  std::vector<ceWire*> Qry_WireList() const;
  // The drawing's step: the answer of the event.
  kFigure::TrackResult Exec_TrackCreate(event_mouse& event);
  // The local point turned into the world by the rotation about the wires' centre.
  SPoint ToWorld(const SPoint& point) const;
  // The new member alone selected in the circuit, the circuit alone in the drawing.
  void Exec_SelectNew(DWORD id, kDrawWndContext* context, ICmdMachine& machine);
  // Members painted, their device bounds kept when asked, then the label.
  void Draw_Members(SDC& dc, bool keepBounds);
  // The follow-up of a member list or contents read from an archive.
  void Exec_AfterLoad();

  ceColl m_members;
  double m_rotation = 0.0;
  BYTE m_flag = 0;
  cfRect m_frame;
  SRect m_deviceBounds;
  std::vector<olLn> m_worldLines;
  // The answer of the last creation step; never stored.
  int m_createResult = kCreateGoOn;
};
