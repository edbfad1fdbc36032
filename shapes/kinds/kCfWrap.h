#pragma once
// The closed-figure shape: a kShape that owns one closed figure (rectangle, square, rounded
// rectangle, circle, ellipse, polygon or crosswalk) and the closed-figure flag word, flag set 5. It is
// what the closed-figure tools draw and the base of the text, bitmap, button, lasso, section and
// image shapes and of every form item. Its geometry answers come from the figure; it turns commands,
// attribute keywords and drops into undoable commands of the action's machine.
//
// A shape made by the default constructor has no figure until it is loaded or given one; every
// operation then answers "nothing" and changes nothing.

#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class cfRect;
class closedFigure;

class kCfWrap : public kShape {
  DECLARE_SERIAL(kCfWrap)

public:
  // The member schema of the archive form; the class schema written with the class record is 1.
  static constexpr BYTE kSchema = 3;
  // The closed-figure flags are flag set 5.
  static constexpr int kFlagSet = 5;
  // Bits of flag set 5 (the flag table names them).
  static constexpr DWORD kTextFitToRect = 0x01;
  static constexpr DWORD kTextFitVertical = 0x02;
  static constexpr DWORD kTextConstrain = 0x04;
  // Circles only: the radius is drawn as a dimension line, and the circle never becomes an ellipse.
  static constexpr DWORD kTextBlastRadius = 0x08;
  // Crosswalks only: fitted across the street borders of the layer after placing, dragging, rotating.
  static constexpr DWORD kSnapToStreetBdr = 0x10;
  // A layer keeps the flag-set-5 defaults of new closed figures in this property.
  static constexpr WORD kLayerClosedFlagsProperty = 96;
  // Drag modes of a whole-shape move and of the closed-figure shape's own handles; other modes are
  // the figure's handle kinds.
  static constexpr std::int32_t kMoveDrag = 1;
  static constexpr std::int32_t kRotateDrag = 14;
  static constexpr std::int32_t kGradientCentreDrag = 19;
  static constexpr std::int32_t kGradientStopDrag = 20;
  // Codes of the gradient handles (CHandlePoint::Qry_Direction).
  static constexpr int kGradientCentreCode = 11;
  static constexpr int kGradientStopCode = 12;
  // Cursors of the rotation handle and of the gradient handles.
  static constexpr int kRotateCursor = 0x117C;
  static constexpr int kGradientCursor = 0x1015;
  // Context menus: the closed-shape menu, and its twin while the symbol edit mode is on.
  static constexpr UINT kMenu = 2519;
  static constexpr UINT kSymbolEditMenu = 2620;

  // No figure, flags 0.
  kCfWrap();
  // A new unrotated rectangle of that centre, width and height.
  kCfWrap(const SPoint& centre, std::int32_t width, std::int32_t height);
  // A copy of the rectangle.
  explicit kCfWrap(const cfRect& rect);
  explicit kCfWrap(const SRect& rect);
  // Adopts the figure, which may be null.
  explicit kCfWrap(std::unique_ptr<closedFigure> figure);
  // A clone of the other's figure, then Exec_CopyFrom the other.
  kCfWrap(const kCfWrap& other);
  kCfWrap& operator=(const kCfWrap&) = delete;
  ~kCfWrap() override;

  // Member schema 3, a presence byte and (when not 0) the closed-figure flags, the kShape part, then
  // the figure as an object record of a closedFigure kind, read with the owning read (badClass for
  // another class, badIndex for a figure read before). Schema 0 and 1 have no flags item (flags 0);
  // below 3 a crosswalk gets SnapToStreetBdr.
  void Serialize(CArchive& ar) override;
  // After "ShapeCore": "ClosedCore" ("Version" 3, "Flags", "Geometry" holding the figure's element).
  void XmlWrite(XmlCursor& xml, bool storing) override;
  // With a figure and the flag set: the frame (SvgWriteFrame), then the text element.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;
  // The figure record, then the text of the fill component's XML form (empty without a fill). A text
  // that does not parse leaves the fill as it was.
  void SerializeContents(CArchive& ar) override;

  // --- The figure ---
  const closedFigure* Qry_Figure() const { return m_figure.get(); }
  closedFigure* Qry_Figure() { return m_figure.get(); }
  // Replaces the figure by a clone of the rectangle (nothing when the clone fails), then
  // Exec_ResetHandles.
  void Exec_SetFigure(const cfRect& rect);
  // Replaces the figure by the given one (null changes nothing), then Exec_ResetHandles.
  void Exec_AdoptFigure(std::unique_ptr<closedFigure> figure);
  // Exec_CopyFrom the other, the figure replaced by a clone of the other's when the clone succeeds,
  // then Exec_ResetHandles; the whole-shape undo commands restore a closed-figure shape this way.
  void Exec_AssignFrom(const kCfWrap& other);
  DWORD Qry_ClosedFlags() const { return m_closedFlags; }

  // --- Operations the closed-figure shape adds ---
  // A point inside counts as a hit: with a fill; without one only when the line colour is
  // transparent and the chain has no text component.
  virtual bool Qry_InteriorHit() const;
  // The figure's answer (every kind but circles and crosswalks); false without a figure.
  virtual bool Qry_HasRotateHandle() const;

  // --- kShape ---
  std::unique_ptr<kShape> Clone() const override;
  // kShape::Exec_CopyFrom, then from a layer flag set 5 := atoi(property 96).
  void Exec_CopyFrom(const kShape& other) override;
  int Qry_FlagSet(DWORD*& word) override;
  // Drops the cached rotation handle point and the style chain's handle cache.
  void Exec_ResetHandles() override;

  UINT Qry_TypeNameId() const override;
  UINT Qry_HintText(std::string& text) const override;
  int Qry_MoveCursor() const override;
  std::string Qry_FigureKind() const override;
  SPoint Qry_Center() const override;
  bool Qry_RotateEnabled() const override;
  // The figure is a rectangle or a kind derived from it.
  bool Qry_IsSymbolic() const override;
  // Forwarded to the figure's Ntfy_CommandDone with the shape.
  void Ntfy_figureChanged(CObject* command, CObject* layer) override;
  using kShape::Ntfy_figureChanged;
  // The figure's bounds widened on every side by line profile / 2 + 1.
  SRect Qry_Bounds() const override;
  // The figure's measurement text with the line profile added to its lengths.
  std::string Qry_Measurements(const std::string& request) const override;
  // The readout: the figure's measurements while it is drawn; while it is dragged, those of the drag
  // with its kind and handle (none for a move or a turn); otherwise the figure's own.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using kShape::Exec_WriteMeasurements;
  bool Qry_HasText() const override;
  bool Qry_HasSymbolText() const override;
  UINT Qry_PropertyDialogId() const override;
  kCfWrap* Qry_AsCfWrap() override;
  // kSymbolEditMenu while the symbol edit mode is on, else kMenu.
  UINT Qry_ContextMenuId() const override;
  // 510 when the name is not empty.
  void Qry_TextPropertyIds(std::vector<WORD>& ids) const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;
  // 40097 while the figure converts into a polygon; 33141, 33143 and 33356 always; the rest the base.
  bool Qry_CommandEnabled(UINT command, std::string& text) override;

  // --- Input ---
  // The commands of the context menu and the property sheet; others go to the base.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // A double click edits the label in place; the context-menu request names the menu with the items
  // of the figure; others go to the base.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // SETDIMENSION sets a measure of the figure; other keywords go to the base.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // A dropped SETPROPERTY payload, from the module's own drags only: a shape property by name, a
  // fill profile of the symbol development folder ("FillProfile", a plain file name) or the fill's
  // XML text onto the clipboard ("ShapeFillGet").
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  // Control+Home and Control+End turn a gradient fill's angle up or down by one step, recorded as a
  // kCmdMorphShape (7102); other keys go to the base.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;

  // --- Painting (kCfWrapPaint.cpp) ---
  // The figure with its fill and outline, the blast radius of a circle and the label in the
  // figure's rectangle (fitted to it with TextFitToRect, its font fitted to the height with
  // TextFitVertical).
  void Draw(SDC& dc) override;
  // The figure's guides and the corners of the label's cached layout.
  void Draw_Handles(SDC& dc) override;
  // The drag feedback of the tracker's mode; the figure's outline without a drag.
  void Draw_Tracking(SDC& dc) override;
  void Draw_TrackingAll(SDC& dc) override;
  // The circumscribed ellipse for centre gradients; the figure's rectangle (or a circle's bounds)
  // turned with the fill angle for shaded gradients.
  bool Qry_FillRect(kRect& rect) const override;
  // The figure's drawing bounds widened by the line, the label box, the inner gradient stops and the
  // rotation handle point.
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  // The cached label, the inside when Qry_InteriorHit, else the figure's hit test with the
  // tolerance raised to half the line profile plus 1.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  // 0 inside a filled figure, else the figure's distance less half the line profile plus 1 (not
  // below 0).
  double Qry_Distance(const SPoint& point) const override;

  // --- Grips and handle drags (kCfWrapHandles.cpp) ---
  // The figure's handles (unless SizeLocked), the rotation handle and the gradient handles.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  // Starts a drag tracker for the handle at the point: the figure's own handle kind, a gradient
  // centre (mode 19) or stop (mode 20), or the rotation handle (mode 14).
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // A crosswalk's axis end over a street snaps in the street's turned frame; then the alignment
  // lines and the figure constrain the point, and the base's step runs.
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  // One step of the tracker's mode.
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  // The base records the drag; then the figure's end-of-drag hook runs with the path's layer.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  // Drops the cached rotation handle point and the handle cache.
  void Exec_DropHandleCache() override;
  // The cached world position of the rotation handle; null while there is none.
  const SPoint* Qry_RotationHandlePoint() const { return m_rotationHandle.get(); }

  // --- Creation with the mouse ---
  // One mouse event of the creation through the chain's draw tracker; true when creation ends.
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  // The figure's answer to the last creation step (kFigure::TrackResult).
  int Qry_CreateResult() const override { return m_createResult; }
  // A crosswalk is fitted to the layer of the path, a circle becomes its ellipse, then the base.
  bool Exec_FinishCreate(event_mouse& event, ICmdMachine& machine, int flag) override;

  // --- Transforms; each carries a gradient fill along with the figure ---
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  // A new closed-figure shape around the transformed figure, with this shape's look, flags and
  // properties and then the given style; null without a figure.
  std::unique_ptr<kShape> Qry_CloneStyled(const kStyle& style, const SMatrix& matrix) const override;

protected:
  // With a figure and the flag set: the figure's element with the style's stroke and fill; false when
  // nothing was written. Pictures write this alone: their pixels stay out of the document.
  bool SvgWriteFrame(XmlCursor& xml, bool flag);
  // The figure with the pending gradient of the context clipped to its outline, then the outline
  // drawn hollow over it, and the gradient diagnostics of [User] GradientDiag.
  void Draw_Figure(SDC& dc);
  // Adds a kCmdDelete of this shape with the title.
  void Exec_AddDeleteSelf(ICmdMachine& machine, UINT title);
  // The polygon point entries of a right click on a handle of a polygon figure: Edit Vertex (and
  // Merge Segments with more than two sides) on a vertex, Split Segment and Open on a side, with the
  // point moved onto the handle; none for other figures or away from the handles.
  std::vector<kDrawWndContext::MenuItem> Exec_AddPolygonMenuItems(event_mouse& event, SPoint& point);

private:
  // The figure as a rectangle: itself when it is one, else its conversion, kept in `temporary`;
  // null when it converts into none.
  const cfRect* Qry_AsRect(std::unique_ptr<closedFigure>& temporary) const;
  // Fits the text component's font to the rectangle's height for TextFitVertical.
  void Exec_FitFontToHeight(SDC& dc, const cfRect& rect) const;
  // The box the label is laid into.
  SRect Qry_LabelBox(const cfRect& rect) const;
  // The radius line of a circle with TextBlastRadius, with its length as label.
  void Draw_BlastRadius(SDC& dc) const;
  void Draw_GradientDiagnostics(SDC& dc) const;
  // The points of a shaded gradient's inner stops on its axis; empty with fewer than three stops,
  // without gradient lines or with an axis of no length.
  std::vector<SPoint> Qry_InnerStopPoints() const;
  // The region of the figure's path on the context, intersected with the device's clip region;
  // `paint` runs while that intersection clips the device and is not empty.
  void Exec_ClippedToFigure(SDC& dc, const std::function<void()>& paint) const;
  // True for a circle that a matrix transform or styled clone turns into its ellipse.
  bool Qry_CircleMayBecomeEllipse() const;
  // Runs `flip` on the figure and mirrors a centre gradient's centre across the axis at that
  // coordinate.
  void Exec_FlipAbout(std::int32_t SPoint::*coordinate, std::int32_t axis, const std::function<void()>& flip);
  // Undoable edits (kCfWrapCommands.cpp, kCfWrapAttrib.cpp).
  void Exec_ContextMenu(event_mouse& event);
  void Exec_ConvertFigure(UINT command, ICmdMachine& machine, kDrawWndContext* context);
  void Exec_PolygonVertexCommand(UINT command, const SPoint& point, ICmdMachine& machine, kDrawWndContext* context);
  void Exec_OpenPolygon(const SPoint& point, ICmdMachine& machine);
  void Exec_ToStructure(ICmdMachine& machine, kDrawWndContext* context);
  void Exec_Ungroup(ICmdMachine& machine);
  void Exec_SetDimension(event_shapeAttrib& event, ICmdMachine& machine);
  // Takes a geometric snapshot, invalidates, runs `edit`, invalidates again and adds a
  // kCmdMorphPosition holding the snapshot; false, with nothing recorded, when the snapshot cannot
  // be taken or `edit` reports no change.
  bool Exec_GeometricEdit(ICmdMachine& machine, kDrawWndContext* context, UINT title, const std::function<bool()>& edit,
                          const std::string& description = {});
  // Fits a crosswalk to the layer the first identifier of the machine's path names.
  void Exec_FitToPathLayer(ICmdMachine& machine);

  std::unique_ptr<closedFigure> m_figure;
  DWORD m_closedFlags = 0;
  // The cached world position of the rotation handle; never stored or copied.
  std::unique_ptr<SPoint> m_rotationHandle;
  int m_createResult = 0;
};

// Makes the closed-figure shape the figures' closed-shape maker and point-marker maker, keeping
// the other makers.
void RegisterClosedFigureShape();
