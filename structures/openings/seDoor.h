#pragma once
// A door set into a structure wall: by itself the plain doorway (style 0) and the hinged door whose
// one leaf hangs at the opening's start (style 1) or end (style 2) and swings by a whole-degree angle
// (positive counter-clockwise). The further door kinds derive from it and keep its members, archive,
// keywords and grips; their style (3 to 6) is set when they are made and never changes. The door
// paints over its wall: the opening blanked white, the leaf a filled bar, its swing an arc.

#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olArc.h"
#include "structures/openings/LeafGeometry.h"
#include "structures/walls/seWallElement.h"

#include <cstdint>
#include <functional>
#include <vector>

class kDgmScale;
class kDrawWndContext;

class seDoor : public seWallElement {
  DECLARE_SERIAL(seDoor)

public:
  // The schema written; a record's own schema byte selects what it holds when read.
  static constexpr BYTE kSchema = 3;
  static constexpr int kFlagSet = 12;
  static constexpr UINT kPropertyDialog = 1163;
  // The styles: the doorway and the leaf hinged at the opening's start or end.
  static constexpr std::int32_t kDoorway = 0;
  static constexpr std::int32_t kHingedAtStart = 1;
  static constexpr std::int32_t kHingedAtEnd = 2;
  // The kinds' styles.
  static constexpr std::int32_t kFrench = 3;
  static constexpr std::int32_t kGarage = 4;
  static constexpr std::int32_t kSliding = 5;
  static constexpr std::int32_t kPocket = 6;
  // The door's drag kinds: its body, the leaf line's start and end.
  enum Grip : std::int32_t { kGripBody = 1, kGripLeafStart = 2, kGripLeafEnd = 3 };

  seDoor();
  // Both angles 0, then angle1 90 for style 1 or angle2 90 for style 2; no flags, the overhead shown.
  seDoor(std::int32_t wallId, const olLn& wallLine, double position, double width, std::int32_t style,
         std::int32_t thickness, std::int32_t overheadDepth, std::int32_t activePart);
  // Wall id 0; the same wall line, place, width and door members; the style, flags and properties.
  seDoor(const seDoor& other);

  // The door schema (3), the wall element schema (1), the kShape part, the wall id, the wall line,
  // the position and the width; from schema 2 the flags, the style and SerializeMembers.
  void Serialize(CArchive& ar) override;
  // The wall line, the position, the width and SerializeMembers(3), no schema bytes.
  void SerializeContents(CArchive& ar) override;
  // The angles and the thickness from schema 2, the overhead depth and switch from schema 3.
  void SerializeMembers(CArchive& ar, int schema);

  // --- The door's own data ---
  std::int32_t Qry_DoorStyle() const { return m_style; }
  std::int32_t Qry_Angle1() const { return m_angle1; }
  std::int32_t Qry_Angle2() const { return m_angle2; }
  std::int32_t Qry_Thickness() const { return m_thickness; }
  std::int32_t Qry_ActivePart() const { return m_activePart; }
  DWORD Qry_DoorFlags() const { return m_doorFlags; }
  void SetSwing(std::int32_t style, std::int32_t angle1, std::int32_t angle2);
  void SetThickness(std::int32_t thickness) { m_thickness = thickness; }
  void SetActivePart(std::int32_t part) { m_activePart = part; }
  virtual std::int32_t Qry_OverheadDepth() const { return m_overheadDepth; }
  virtual std::int32_t Qry_ShowOverhead() const { return m_showOverhead; }
  void SetOverhead(std::int32_t depth, std::int32_t shown);
  // A thickness of 0 (an old record) becomes 2 inches at the scale, at most 127.
  void Exec_DefaultThickness(const kDgmScale& scale);

  // --- Geometry ---
  // The opening line shortened at both ends by a quarter of the thickness, and the hinge.
  void Qry_LeafBase(olLn& base, SPoint& hinge) const;
  // The leaf base swung about the hinge by the hinged side's angle.
  void Qry_LeafLine(olLn& line) const;
  // The leaf as a bar as thick as the door, swung with it; true only for styles 1 and 2, though the
  // rectangle is written for every style.
  virtual bool Qry_LeafRect(cfRect& rect) const;
  // The swing from the open leaf's free end back to the far jamb on the face (half of faceWidth off
  // the base) the leaf swings to; false below 15 degrees and for every style but 1 and 2.
  bool Qry_SwingArc(olArc& arc, double faceWidth) const;

  // --- seWallElement ---
  OpeningKind Qry_OpeningKind() const override { return OpeningKind::kDoor; }
  int Qry_DoorKind() const override { return m_style; }
  olLn Qry_DoorLine() const override;

  // --- kShape ---
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  // The generic end of a drag: one recorded drag step.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  std::string Qry_Description(int first, int second) const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  // A press on a leaf grip: grip 2 hinges the leaf at the end, grip 3 at the start, and the drag
  // begins closed on that side.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override { return kPropertyDialog; }
  int Qry_FlagSet(DWORD*& word) override;

protected:
  // Fields 8 and 9, the flags and the style, from schema 2; the pocket door adds its side.
  virtual void SerializeStyleFields(CArchive& ar, int schema);
  // The leaf base before any swing: the opening shortened by a quarter of the thickness each end.
  olLn Qry_ClosedLeaf() const;
  // The leaf of styles 1 and 2 on the closed base; for any other style the base with its start as
  // hinge and no angle.
  SwingLeaf Qry_HungLeaf() const;
  // The next swing state of `STYLENEXT`; the kinds step their own.
  virtual void Exec_StepSwing();

  // What a leaf grip swings: the leaf's closed base and hinge, whether it hangs at the base's start
  // (its free end is then the base's end) and the angle the drag sets.
  struct LeafSwing {
    olLn base;
    SPoint hinge;
    bool hingedAtStart = true;
    std::int32_t* angle = nullptr;
  };
  // The swing a leaf grip (2 or 3) drags; false for any other grip.
  virtual bool Qry_GripSwing(std::int32_t grip, LeafSwing& swing);
  // The line of the leaf or panel a grip's tag names, whose start anchors grip 2 and end grip 3;
  // a zero line for any other tag.
  virtual olLn Qry_PartLine(int tag) const;
  // The bars a click may hit besides the opening: the leaf, closed for a doorway.
  virtual std::vector<cfRect> Qry_PartRects() const;
  // A press on a grip that names a leaf or panel by its tag: that part becomes the active one and
  // the drag starts on grip 2 or 3 by where the grip's anchor lies on the part's line.
  bool Exec_BeginPartGripDrag(const SPoint& point, kDrawWndContext& context);
  // The drag begun on the grip, the default thickness taken from the window's scale; false when no
  // drag could start.
  bool Exec_StartGripDrag(kDrawWndContext& context, const SPoint& point, std::int32_t grip, int index, double angle);
  // A drag step of a sliding panel: the body slides along the wall, a panel grip follows the
  // pointer with no snapping; nothing without a tracker or outside a structure.
  void Exec_PanelDragMove(event_mouse& event, kShape* shape);
  // A panel's drag: the body slides along the wall; grip 2 opens part 1 and grip 3 part 2 (in
  // percent, negative for part 2) by the pointer's reach along the part's closed line, only while
  // the pointer projects inside it, in single precision. The sliding door truncates; the pocket door
  // (`roundUp`) rounds the percentage up, and grip 2's reaches too.
  void Exec_PanelDragTo(const SPoint& point, kShape* shape, bool roundUp);
  // The leaf colour: the style's line colour, grey written into the style when it has none.
  COLORREF Qry_LeafColour();
  // The swing arc a tenth of an inch wide in the colour.
  static void Draw_Swing(SDC& dc, olArc& arc, COLORREF colour);

  // --- The keywords' shared steps, each one recorded morph ---
  // `ELEMSIZE`: the width kept inside the wall, with the structure's dimension lines.
  void Exec_SizeKeyword(event_shapeAttrib& event, ICmdMachine& machine);
  // `STYLENEXT`: the door and its structure repainted, the next swing state, the default thickness.
  void Exec_StepKeyword(event_shapeAttrib& event, ICmdMachine& machine);
  // `STYLENEXT`, reaching the generic handling after when `stepReachesGeneric`, and `ELEMSIZE`,
  // which always does; any other keyword goes to the generic handling.
  void Exec_SteppedKeyword(event_shapeAttrib& event, ICmdMachine& machine, bool stepReachesGeneric);
  // The switches (`SHOWDOOR`, `SHOWOVERHEADDOOR`, `FLIPDOOR`): the change, the default thickness,
  // the command, the grip cache dropped, the structure and the door repainted.
  void Exec_SwitchKeyword(event_shapeAttrib& event, ICmdMachine& machine, UINT title,
                          const std::function<void()>& change);

  DWORD m_doorFlags = 0;
  std::int32_t m_style = kDoorway;
  std::int32_t m_angle1 = 0;
  std::int32_t m_angle2 = 0;
  std::int32_t m_thickness = 0;
  std::int32_t m_overheadDepth = 0;
  std::int32_t m_showOverhead = 1;
  std::int32_t m_activePart = 0;
};
