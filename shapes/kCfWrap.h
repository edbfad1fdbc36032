#pragma once
// The closed-figure shape: a kShape that owns one closed figure (rectangle, square, rounded
// rectangle, circle, ellipse, polygon or crosswalk) and the closed-figure flag word, flag set 5. It is
// what the closed-figure tools draw and the base of the text, bitmap, button, lasso, section and
// image shapes and of every form item. Its geometry answers come from the figure; it turns commands,
// attribute keywords and drops into undoable commands of the action's machine.
//
// A shape made by the default constructor has no figure until it is loaded or given one; every
// operation then answers "nothing" and changes nothing.

#include "shapes/kShape.h"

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
  // Commands of the context menu and the "Convert to" submenu.
  static constexpr UINT kCmdEditVertex = 33140;
  static constexpr UINT kCmdMergeSegments = 33141;
  static constexpr UINT kCmdOpen = 33142;
  static constexpr UINT kCmdSplitSegment = 33143;
  static constexpr UINT kCmdToCircle = 33241;
  static constexpr UINT kCmdToEllipse = 33242;
  static constexpr UINT kCmdToRect = 33246;
  static constexpr UINT kCmdToSquare = 33247;
  static constexpr UINT kCmdToStructure = 33249;
  static constexpr UINT kCmdUngroup = 33356;
  static constexpr UINT kCmdToPolygon = 40097;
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
  // The figure's grip handles.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;

  // --- Creation with the mouse ---
  // One mouse event of the creation through the chain's draw tracker; true when creation ends.
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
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

private:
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
};

// Makes the closed-figure shape the figures' closed-shape maker and point-marker maker, keeping
// the other makers.
void RegisterClosedFigureShape();
