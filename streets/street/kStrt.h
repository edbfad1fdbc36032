#pragma once
// A street: an axis figure along its middle and an ordered cross-section of lanes, shoulders,
// dividers, regions and the stripes between them, with an optional name label. The street stores no
// lane geometry of its own: every change of axis, components or widths lays the components out
// again as parallel offsets of the axis. It paints its surface under its stripes and labels, caches
// its world bounds and its last redraw rectangle, and answers containment and hit tests.

#include "geometry/figures/ICrossedStreet.h"
#include "geometry/figures/olLn.h"
#include "geometry/figures/olWrap.h"
#include "shapes/shape/kShape.h"
#include "streets/components/IStreet.h"
#include "streets/street/kStCompColl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kBrkLn;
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

private:
  // The world bounds as layout step 5 computes them: components and axis.
  void RecomputeWorldBounds();
  // The edge stripe components; false without both.
  bool Qry_EdgeStripeComponents(kSCStrp*& first, kSCStrp*& last) const;

  olWrap m_axis;
  kStCompColl m_components;
  olLn m_startCap;
  olLn m_endCap;
  SRect m_worldBounds;
  // All zero: nothing cached.
  SRect m_drawBounds;
  std::int32_t m_laneWidth = kDefaultLaneWidth;
  std::vector<std::shared_ptr<kBrkLn>> m_debugBreakLines;
};
