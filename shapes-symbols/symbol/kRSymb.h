#pragma once
// The symbol shape: shapes grouped into one symbol (a vehicle, a person, an evidence marker, a
// grouped set of drawn shapes, a symbol of the library). The members live in the symbol's own
// coordinates; a 3 x 3 transform maps them into the world. Geometry changes only the transform,
// after which Exec_Recalc rebuilds the world copy (the members transformed and styled, which is what
// is painted and hit-tested) and the oriented bounding rectangle. The label (the style's text) stands
// beside one side of that rectangle, in a centre text box, or is spread over the members.
//
// Corners of the rectangle: 0 (left, top), 1 (left, bottom), 2 (right, bottom), 3 (right, top) before
// rotation, y up. Text position p (0 above, 1 right, 2 below, 3 left) belongs to corner 3 - p; 4 is the
// centre text box.

#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes-symbols/symbol/SymbolProperties.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/seams/IFieldSnapSource.h"
#include "shapes/shape/kShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kRSymb : public kShape, public IFieldSnapSource {
  DECLARE_SERIAL(kRSymb)

public:
  // The member schema written; 1 has no text-position byte.
  static constexpr BYTE kSchema = 3;
  static constexpr BYTE kCentreText = 4;
  static constexpr UINT kPropertyDialog = 1163;
  static constexpr UINT kTypeName = 5605;
  static constexpr int kRotateCursor = 4476;
  static constexpr int kRotateHandleKind = 3;
  // The drag kinds of the symbol's own handle drags besides the rectangle's handles (5 corner, 6 side).
  static constexpr std::int32_t kMoveDrag = 1;
  static constexpr std::int32_t kRotationDrag = 14;
  // Device pixels between the rectangle's right side and the rotation handle.
  static constexpr int kRotateHandleMargin = 15;
  // The largest dimension a symbol takes, in logical units.
  static constexpr std::int32_t kMaxDimension = 11430000;
  // The context menu, and the one with "Front to Back" for symbols flagged (set 1, mask 8).
  static constexpr UINT kContextMenu = 2543;
  static constexpr UINT kContextMenuFrontToBack = 2567;

  // An empty symbol for loading: no members, text position 0, a 1 x 1 transform holding 0.
  kRSymb();
  // Takes every shape of the list over, in order (the members get identifiers 1, 2, ...), empties
  // the list and recalculates. Null entries are left out.
  explicit kRSymb(std::vector<std::unique_ptr<kShape>>& shapes);
  // Wraps one shape (null gives an empty symbol) and recalculates.
  explicit kRSymb(std::unique_ptr<kShape> shape);
  // Members copied from the collection (nested symbols by their plain copy), the text position,
  // the identity transform; recalculated.
  kRSymb(const kShapeColl& shapes, int textPosition);
  // The kShape part, transform, painted extent, text position and copies of the members;
  // recalculated. Custom texts are not copied.
  kRSymb(const kRSymb& other);
  kRSymb& operator=(const kRSymb&) = delete;
  ~kRSymb() override;

  // The same as the copy constructor onto this symbol: the members are replaced and the cached
  // rotation handle dropped.
  void CopyFrom(const kRSymb& other);

  // Schema 3, the kShape part, the members (read with the archive's document pointer on this
  // symbol), the transform, the text position (read from schema 2 on). A loaded transform must be
  // 3 x 3. Loading drops the rotation handle and recalculates, unless the symbol is read as a member
  // of another symbol, whose recalculation builds the world copy.
  void Serialize(CArchive& ar) override;
  // The transform, the text position (no schema), the style chain, the members; always recalculated.
  void SerializeContents(CArchive& ar) override;
  // A group with the style's stroke and fill holding the world copy's members in order, then the
  // label's text element; no transform, as the world copy is in world coordinates already.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;

  // --- Model ---
  const kShapeColl& Qry_Members() const { return m_members; }
  kShapeColl& Qry_Members() { return m_members; }
  const kShapeColl& Qry_WorldCopyMembers() const { return m_worldCopy; }
  const SMatrix& Qry_Transform() const { return m_transform; }
  // Whether the transform is a 3 x 3 placement; only a symbol made for loading has none, and every
  // geometric operation leaves such a symbol as it is.
  bool Qry_HasPlacement() const { return m_transform.Rows() == 3 && m_transform.Columns() == 3; }
  const cfRect& Qry_OrientedRect() const { return m_bounds; }
  BYTE Qry_TextPosition() const { return m_textPosition; }
  void SetTextPosition(BYTE position) { m_textPosition = position; }
  const SRect& Qry_PaintedExtent() const { return m_paintedExtent; }
  // Custom texts 0 to 3: neither stored nor copied.
  void SetCustomText(int index, const std::string& text);

  // Label distribution, world copy and oriented bounds.
  void Exec_Recalc();
  // The oriented bounds of the members under the transform, worked out on copies.
  void Qry_OrientedBounds(cfRect& rect) const;
  // The style becomes the given one; the world copy is rebuilt with the transform followed by the
  // matrix and the given style overlaid with the symbol's own; leaf copies also go to `leaves`.
  void Exec_BuildWorldCopy(const kStyle& style, const SMatrix& matrix, kShapeColl* leaves);
  // A copy whose world copy is built so, whose transform is followed by the matrix, whose bounds are
  // its oriented bounds and whose gradient fill follows the matrix.
  std::unique_ptr<kRSymb> Qry_WorldCopy(const kStyle& style, const SMatrix& matrix, kShapeColl* leaves) const;
  // The kShape part, transform, text position and member copies; no world copy.
  std::unique_ptr<kRSymb> Qry_PlainCopy() const;
  // The centre of the rectangle moved right by ceil(width / 2) plus the handle margin in world units
  // of the context, turned with the rectangle.
  SPoint Qry_RotateHandlePoint(SDC& dc) const;
  // The position of the field measurement point of the world copy nearest to `from`.
  bool Qry_NearestMeasurePoint(const SPoint& from, SPoint& nearest) const;
  bool Qry_SnapPoint(const SPoint& point, SPoint& nearest) const override;

  // --- Dimensions and line widths ---
  // "_rotation_", "_length_", "_width_" or "_height_": the snapshot taken before the change (the
  // caller's), or null when nothing changed.
  GlobalBlock Exec_SetDimension(const std::string& name, std::int32_t value, const kDgmScale& scale);
  void Exec_SetOneDimension(const std::string& name, std::int32_t value, const kDgmScale& scale);
  // The dimension a request for `value` becomes: at most kMaxDimension, at least the scale's
  // resolution over twice its sub-units per unit, and 4 for anything below 5.
  static std::int32_t Qry_ClampedDimension(std::int32_t value, const kDgmScale& scale);
  void Exec_SetSize(std::int32_t width, std::int32_t height, const kDgmScale& scale);
  // LWM: the rectangle's area and the own line width (twice), in metres.
  void Exec_InitLineWidthMemory(const kDgmScale& scale);
  void Exec_RescaleLineWidth(double oldArea, double newArea, const kDgmScale& scale);
  void Exec_ScaleMemberLineWidths(double factor, const kDgmScale& scale);
  // White fills for the symbol and every member with a fill colour, recursively; recalculated.
  void Exec_OutlineOnly();

  // --- Label ---
  // The box and angle of the label beside its side (or in the centre box for position 4).
  bool Qry_LabelBox(SDC& dc, SRect& box, double& angle) const;
  // The centre text box of the first member marked TxtPosn 5, else of the symbol's own rectangle.
  bool Qry_CentreTextBox(SRect& box, double& angle, bool& fromMember) const;

  // --- Editing ---
  using kShape::Ntfy_event;
  // SETTEXT (exact case) sets the label, NEXTTEXTPOSITION (any case) moves it to the next side,
  // SETDIMENSION (exact case) sets a dimension, SETCUSTOMTEXT (any case) a custom text; others are
  // the base's.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // A dropped "SETTEXT" for the symbol's class: the label, placed at the side nearest the drop.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  // The symbol itself for a "SETTEXT" drop within the window's hit tolerance, else null.
  kShape* Qry_DropTarget(event_OLEDrag& event) override;
  // For a "SETTEXT" drop of the symbol's class, a new highlight owned by the caller: a symbol of the
  // rectangle and a box where the label would go; else null.
  kShape* Exec_Drop(event_OLEDrag& event) override;
  // Properties, outline only, the flips front to back and top to bottom, ungroup and the next or
  // previous view of the ring; others are the base's.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // A right click shows the context menu, or with Control moves a radial gradient's centre.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // F2 to F5 run the flips and the view switches; Tab separates a left-right label once.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  // The base's, then every member's and world-copy member's; the handles are built anew.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  UINT Qry_ContextMenuId() const override;
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  // The placement drag of a new symbol: a drag with the left button sizes it about the point where
  // the drag began, in its members' proportions; the release ends the placement, kPlacedSized after a
  // drag, else kPlacedAsIs (also when no draw tracker can be had).
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  int Qry_CreateResult() const override { return m_createResult; }
  static constexpr int kPlacedAsIs = 1;
  static constexpr int kPlacedSized = 2;
  // A handle of the rectangle starts a resize, the rotation handle a rotation; false elsewhere.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // Only the rectangle follows the pointer: moved, turned to the snapped direction from its centre,
  // or reshaped by the dragged handle.
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  // The symbol takes the dragged rectangle's place, turn or size (the corner opposite a resized
  // handle stays), then the drag is one undoable command.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;

  // --- kShape ---
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  // Moves the world copy, the rectangle and the label layout; nothing is rebuilt.
  void Exec_Offset(const SPoint& delta) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  void Exec_ApplyStyleToParts() override;
  void SetStyle(const kStyle& style) override;
  std::string Qry_FigureKind() const override;
  std::string Qry_Measurements(const std::string& request) const override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  bool Qry_HasText() const override;
  bool Qry_HasSymbolText() const override;
  bool Qry_FillRect(kRect& rect) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  UINT Qry_TypeNameId() const override;
  std::string Qry_Text(int line) const override;
  bool Qry_IsSymbolic() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;
  std::unique_ptr<kShape> Qry_DeepCopy() const override;
  std::unique_ptr<kShape> Qry_StyledCopy(const kStyle& style, const SMatrix& matrix, kShapeColl* second) const override;

protected:
  // The kinds of symbol that paint their world copy themselves record what they painted.
  void SetPaintedExtent(const SRect& extent) { m_paintedExtent = extent; }

private:
  // The parts of Exec_Recalc.
  void Exec_DistributeLabel();
  // Oriented bounds of the flat copies under the transform (steps 1 to 5), which it turns.
  static cfRect OrientedBoundsOf(kShapeColl& flat, const SMatrix& transform);
  // The state a copy takes: kShape part, transform, text position, member copies.
  void CopyModelFrom(const kRSymb& other);
  // The members read or written with the archive's document pointer on this symbol.
  void SerializeMembers(CArchive& ar);
  void AfterLoad(bool recalc);
  // The symbol's own line width in logical units, and whether its style carries one.
  bool Qry_OwnLineWidth(WORD& width) const;
  // Scales by (sx, sy) along the rectangle's own axes about its centre, first keeping the line widths
  // in proportion when asked.
  void Exec_ScaleAlongAxes(double sx, double sy, const kDgmScale& scale, bool rescaleLines);
  // Scales the members' styles as Exec_Scale does, nested symbols recursively.
  void Exec_ScaleMemberStyles(double factor);
  // Whether the member is a line symbol (a centre line carrying member shapes).
  static bool IsLineSymbol(const kShape& shape);
  // The label placement of positions 0 to 3 on the context.
  bool Qry_SideLabelBox(SDC& dc, const ksText& text, int position, SRect& box, double& angle) const;
  bool Qry_IsVehicle() const;
  // The label's text; a new text component takes the drawing's text style, on white.
  void Exec_SetLabel(const std::string& text, ICmdMachine& machine);
  // The text position of a label dropped at the point: the side of the nearest corner, or the
  // centre text box when its centre is nearer.
  BYTE Qry_DropTextPosition(const SPoint& point) const;
  // The cursor before the placement drag starts: the one DragCursor names, else the move cursor.
  int Qry_PlaceCursor() const;
  // Paints the rectangle feedback of the placement again, which takes it away when it is shown.
  void Draw_PlacementFeedback(kDrawWndContext* context);
  // The size of the square about `start` reaching the point, in the members' proportions, centred on
  // `start`; nothing when the point is the start.
  void Exec_SizeAbout(const SPoint& start, const SPoint& point, const kDgmScale& scale);
  // A kCmdTransform mirroring about the rectangle's vertical (front to back) or horizontal centre line.
  void Exec_Mirror(bool frontToBack, ICmdMachine& machine);
  // Takes the place of the next (previous) view of the symbol's ring: its centre and turn, a vehicle's
  // length, width and fill, an area symbol's area; one kCmdMorphShape. Nothing without a symbol view.
  void Exec_SwitchView(event_cmd& event, ICmdMachine& machine, bool next);
  // Replaces the symbol by its world copy's shapes and its label as a text box, in its place in the
  // stacking order; the members keep their own styles with Shift or on the layer "Symbol".
  void Exec_Ungroup(event_cmd& event, ICmdMachine& machine);

  kShapeColl m_members;
  SMatrix m_transform;
  BYTE m_textPosition = 0;
  kShapeColl m_worldCopy;
  cfRect m_bounds;
  SRect m_paintedExtent;
  std::unique_ptr<SPoint> m_rotateHandle;
  std::array<std::string, 4> m_customText;
  int m_createResult = kPlacedSized;
};
