#pragma once
// A street: an axis figure along its middle and an ordered cross-section of lanes, shoulders,
// dividers, regions and the stripes between them, with an optional name label. The street stores no
// lane geometry of its own: every change of axis, components or widths lays the components out
// again as parallel offsets of the axis. It paints its surface under its stripes and labels, caches
// its world bounds and its last redraw rectangle, and answers containment and hit tests.

#include "drawing/layerservices/StreetLayerServices.h"
#include "geometry/figures/closed/ICrossedStreet.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olWrap.h"
#include "shapes/shape/kShape.h"
#include "streets/components/IStreet.h"
#include "streets/street/kStCompColl.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class kBrkLn;
class kCrbRet;
class kSCInt;
class kStComp;
class kDgmScale;
class kSCStrp;

class kStrt : public kShape, public ICrossedStreet, public IStreet {
  DECLARE_SERIAL(kStrt)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr WORD kPropClass = 21;
  static constexpr WORD kPropSurface = 5901;
  // Surfaces as property 5901 keeps them.
  static constexpr int kPaved = 10;
  static constexpr int kGravel = 20;
  static constexpr int kDirt = 30;
  static constexpr UINT kContextMenu = 2554;
  static constexpr UINT kHint = 5089;
  static constexpr UINT kTypeName = 5603;
  static constexpr UINT kPropertyDialog = 1163;
  static constexpr int kCursor = 4295;
  // Lane width of a street made empty, before loading.
  static constexpr std::int32_t kDefaultLaneWidth = 100;

  // The street a load fills: axis (0, 0)-(100, 100), no components, lane width 100, nothing cached.
  kStrt();
  // A new street along a straight arc from start to end: n lanes (at least 1) of the lane width,
  // shoulders of the shoulder width when asked, each between stripes; the stripes after the lanes
  // dashed, the last solid. The stripe width is [StreetDefaults] StripeWidth. Laid out.
  kStrt(const SPoint& start, const SPoint& end, const kDgmScale& scale, int lanes, std::int32_t laneWidth,
        int shoulders, std::int32_t shoulderWidth);
  // A copy of the axis, the style, flags, properties, components (with their identifiers, no
  // selection) and lane width; laid out.
  kStrt(const kStrt& other);
  kStrt& operator=(const kStrt&) = delete;
  ~kStrt() override;

  // --- The street's own operations ---
  // After the layer has placed the group's curb returns: the divider's kind goes to the stripes
  // beside it; the curb returns on the edge stripes become break lines across the street (kept as
  // copies with "intersectionDebug" = "true"), crossing ones are thinned out, and the intersection
  // areas between them replace the old ones (keeping the id and the user's choice of an area with
  // the same curb returns); last, the inner stripes, and the secondary stripes of all stripes, are
  // hidden inside the active areas. A street without two edge stripes keeps its areas and zones.
  void RebuildIntersections(const std::vector<kStrt*>& streets, const std::vector<kCrbRet*>& corners,
                            const kDgmScale& scale, const StreetOptions& options);
  // Lays the components side by side across the axis from the positive side, rebuilds the end lines,
  // places the name label and recomputes the world bounds; the redraw rectangle is dropped.
  void Exec_Layout();
  // 10, 20 or 30: property 5901 when it holds one of them; else 10 without irregular edges; else 20
  // for the gravel line colours, 30 otherwise.
  int Qry_Surface() const;
  // Applies the surface: style, inner stripes and the edge stripes' single pattern (10 paved, 20
  // gravel, 30 dirt; any other value touches only the edges), then property 5901. A street without
  // two edge stripes only stores the property.
  void SetSurface(int kind, const kDgmScale& scale);
  // Both edge stripes exist and each one's first pattern is IRREGULAR.
  bool Qry_HasIrregularEdges() const;
  // Gives every travel lane (not bike lanes) the width and lays out; nothing when it is unchanged.
  void SetDefaultLaneWidth(std::int32_t width);
  bool Qry_ContainsPoint(const SPoint& point) const;
  // The rotation in radians of a vehicle placed at the point; false when the street gives none.
  bool Qry_SnapToStreet(const SPoint& point, double& rotation) const;
  // The component whose identifier is the first selected; null without one.
  kStComp* Qry_SelectedComponent() const;
  // The name label's text; empty without a label.
  std::string Qry_NameText() const;
  // lane width x 2.5 + total width x 0.5: how far the name label may sit from the axis.
  double Qry_NameClearance() const;
  std::string Qry_KindKeyword() const { return "street"; }

  kStCompColl& Qry_Components() { return m_components; }
  const kStCompColl& Qry_Components() const { return m_components; }
  const olWrap& Qry_AxisWrap() const { return m_axis; }
  olWrap& Qry_AxisWrap() { return m_axis; }
  // Takes the figure over as the axis; null keeps the current one. No layout.
  void SetAxis(std::unique_ptr<outlineFigure> figure);
  const olLn& Qry_StartCap() const { return m_startCap; }
  const olLn& Qry_EndCap() const { return m_endCap; }
  const SRect& Qry_DrawBoundsCache() const { return m_drawBounds; }
  std::vector<std::shared_ptr<kBrkLn>>& Qry_DebugBreakLines() { return m_debugBreakLines; }

  // --- IStreet and ICrossedStreet ---
  const outlineFigure* Qry_Axis() const override;
  const outlineFigure* Qry_AxisFigure() const override { return Qry_Axis(); }
  std::int32_t Qry_LaneWidth() const override { return m_laneWidth; }
  std::int32_t Qry_TotalWidth() const override;
  // The edge stripes' main lines.
  bool Qry_EdgeStripes(const outlineFigure*& first, const outlineFigure*& last) const override;
  DWORD Qry_Id() const override { return kShape::Qry_Id(); }

  // --- kShape ---
  // Schema byte 1, the kShape part, the axis, the components, both end lines, the lane width. A load
  // recomputes the world bounds (no layout: the components' figures are stored), fills an empty
  // property 5901 from Qry_Surface and sets "Class" to "Street".
  void Serialize(CArchive& ar) override;
  // The axis alone; a load lays out.
  void SerializeContents(CArchive& ar) override;
  // Through the installed street SVG writer; nothing without one.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;
  void Ntfy_deselected(kDrawWndContext& context) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  // Moves axis, components, end lines and the caches; no layout.
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  // The surface (traced along the first edge stripe and back along the last) without an outline,
  // then the components in list order; caches the redraw rectangle.
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Exec_BuildHandles(SDC& dc) override;
  void Exec_DropHandleCache() override;
  void Exec_ResetHandles() override;
  void Exec_SetActiveHandle(int handleIndex) override;
  void Exec_ApplyStyleToParts() override;
  // The components take the given style overlaid with the street's own settings; the street takes
  // the given one by kStyle::Assign.
  void SetStyle(const kStyle& style) override;
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  UINT Qry_ContextMenuId() const override { return kContextMenu; }
  // "_rows_=lanes;_width_=lane width;" and, on an arc axis with both edges, the measurements of the
  // shorter edge's secondary stripe.
  std::string Qry_Measurements(const std::string& request) const override;
  // "arc_s" or "arc_c" for a line or arc axis; "" otherwise.
  std::string Qry_FigureKind() const override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using kShape::Exec_WriteMeasurements;
  UINT Qry_HintText(std::string& text) const override;
  bool Qry_IsDragging() const override;
  SRect Qry_Bounds() const override { return m_worldBounds; }
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  // The axis figure's grips.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  SPoint Qry_Center() const override;
  // Inside, or near a component within the bounds widened by the tolerance.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  kShape* Qry_FindById(const DWORD* path, int index, int count) override;
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override;
  CHandlePoint* Qry_HitHandle(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;
  bool Qry_CollectIds(std::vector<DWORD>& ids) const override;
  UINT Qry_PropertyDialogId() const override { return kPropertyDialog; }
  UINT Qry_TypeNameId() const override { return kTypeName; }
  std::string GetName() const override { return Qry_NameText(); }
  bool Qry_RotateEnabled() const override { return false; }
  int Qry_MoveCursor() const override { return kCursor; }
  bool Qry_IsSymbolic() const override { return false; }
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

  // --- Editing: every change is one undoable step; those that can move an edge queue the
  // recalculation of the intersections ---
  using kShape::Ntfy_event;
  // "SETDIMENSION" (_rows_, _width_, _length_, _radius_, _chord_, _ordinate_), "REMOVEREGION",
  // "SETNAME", "SETTEXT", "SETREGIONWIDTH", "SETDIVIDER", "SUPPRESSSTRIPES"; others the base's.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // Dropped payloads: "SETPROFILE", "ADDLANE", "ADDDIVIDER", "ADDSHOULDER", "REMOVE", "SETPATTERN",
  // "SETTEXT"; the drag-over phase is Exec_Drop's.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  // The profile commands, split and merge of poly-arc segments and the properties; others the
  // base's, with a recalculation when they recorded anything.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // Selection of components inside the street and the context menu.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // F5 steps the name through the document's "STREET" list; Delete hides the selected stripe or
  // removes the selected region; other keys the base's while no component is selected.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  // One mouse event of dragging out the axis (0 goes on, 1 abandoned, 2 complete).
  kFigure::TrackResult Exec_TrackCreate(event_mouse& event);
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  int Qry_CreateResult() const override { return m_createResult; }
  // Adds the street when it spans 10 device pixels; off a street layer it takes the stripe width and
  // a white fill. Queues the recalculation.
  bool Exec_FinishCreate(event_mouse& event, ICmdMachine& machine, int flag) override;
  // Selects the name label when the selecting click (a move or a left button release) hit it.
  void Ntfy_selected(kDrawWndContext& context) override;
  void Exec_SelectLabelOnClick(int kind, const SPoint& point, kDrawWndContext& context);
  // Selects the component the path names right after the street, when that is the path's end.
  void Exec_SelectPath(const std::vector<DWORD>& path, int depth, int last, kDrawWndContext& context) override;
  void Draw_Tracking(SDC& dc) override;
  // A grip of the selected component, else one of the axis.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // A press on the name label (without Ctrl) drags the label; anything else the street.
  ksDragTracker* Exec_BeginDrag(event_mouse& event) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  // The street for the payloads it takes near the point; else null.
  kShape* Qry_DropTarget(event_OLEDrag& event) override;
  // The drag-over preview of a payload (the caller's); null for none.
  kShape* Exec_Drop(event_OLEDrag& event) override;

private:
  // One edit as the street records it: the redraw rectangle before the change and the snapshot.
  struct Edit {
    SRect before;
    GlobalBlock snapshot;
  };
  // How an edit ends: whether the street is laid out again and whether the intersections are
  // recalculated.
  enum class EditEnd { kLayoutAndRecalc, kRecalcOnly, kNeither };
  // The old rectangle and the whole street's snapshot; false without a snapshot.
  bool BeginEdit(kDrawWndContext* context, Edit& edit);
  // Layout as asked, both rectangles invalidated, the kCmdMorphShape and, as asked, the
  // recalculation.
  void FinishEdit(Edit& edit, kDrawWndContext* context, ICmdMachine& machine, UINT title,
                  const std::string& description, EditEnd end);
  // The redraw rectangle in the window (cached when flag is 0), else the world bounds.
  SRect Qry_RedrawRect(kDrawWndContext* context, int flag) const;
  void InvalidateRedraw(kDrawWndContext* context) const;
  void AddRecalc(ICmdMachine& machine) const;
  // The edits of the attribute keywords.
  void Exec_SetDimension(event_shapeAttrib& event, ICmdMachine& machine);
  void Exec_SetArcMeasurement(const std::string& key, int value, DWORD stripeId, kDrawWndContext* context,
                              ICmdMachine& machine);
  void Exec_SetLength(int value, kDrawWndContext* context, ICmdMachine& machine);
  // Names the street (a new label when it has none), placed at the point when one is given.
  void Exec_SetName(const std::string& name, const std::optional<SPoint>& placeAt, kDrawWndContext* context,
                    ICmdMachine& machine);
  // A profile command: the axis replaced by the figure it makes, as one kCmdMorphPosition.
  void Exec_SetProfile(UINT command, const SPoint& point, kDrawWndContext* context, ICmdMachine& machine);
  std::unique_ptr<outlineFigure> Qry_ProfileFigure(UINT command, const SPoint& point, const kDgmScale& scale) const;
  void Exec_DeleteSelected(kStComp& selected, kDrawWndContext* context, ICmdMachine& machine);
  void Exec_ContextMenu(event_mouse& event);
  // Empties the selection inside the street, drops the handle cache and invalidates the street.
  void Exec_DropSelection(kDrawWndContext& context);
  // Makes the component the only selected one.
  void Exec_SelectOnly(kStComp& component, kDrawWndContext& context);
  void Exec_ClickWithSelection(kStComp& selected, const event_mouse& event);
  void Exec_ClickWithoutSelection(const event_mouse& event);
  // The grip under the point of the street's handle cache (built when missing).
  bool Qry_HandlePointAt(kDrawWndContext* context, const SPoint& point, SPoint& position);
  void Draw_CreationFeedback(kDrawWndContext* context);
  void Draw_EdgeTracking(SDC& dc);

  // The world bounds as layout step 5 computes them: components and axis.
  void RecomputeWorldBounds();
  // The edge stripe components; false without both.
  bool Qry_EdgeStripeComponents(kSCStrp*& first, kSCStrp*& last) const;
  // The rebuild's steps: the curb returns paired into break lines; the areas they bound in place of
  // the old ones; the zones of the inner and secondary stripes.
  std::vector<std::unique_ptr<kBrkLn>> Qry_BreakLines(const std::vector<kCrbRet*>& corners, const kSCStrp& first,
                                                      const kSCStrp& last, double setback) const;
  void Exec_ReplaceAreas(std::vector<std::unique_ptr<kSCInt>> areas, const std::vector<kStrt*>& streets,
                         const std::vector<kCrbRet*>& corners, const StreetOptions& options);
  void Exec_HideStripesInAreas(kSCStrp& first, kSCStrp& last, const std::vector<kSCStrp*>& inner, double mergeDistance);

  olWrap m_axis;
  kStCompColl m_components;
  olLn m_startCap;
  olLn m_endCap;
  SRect m_worldBounds;
  // All zero: nothing cached.
  SRect m_drawBounds;
  std::int32_t m_laneWidth = kDefaultLaneWidth;
  std::vector<std::shared_ptr<kBrkLn>> m_debugBreakLines;
  // How the last creation step ended; never stored.
  int m_createResult = 0;
};
