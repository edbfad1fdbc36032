#pragma once
// An outline that follows a base arc but shifts sideways on the way: it starts at -Offset from the
// base (right of the direction of travel) and ends at +Offset (left), changing sides at the
// transition point through two reverse transition arcs of radius TransitionRatio times the whole
// shift. Lane shifts and jogs of lines and street stripes are made of it.
//
// Only the base arc and the three parameters are stored; the outline (a poly-arc) and every point
// derived from it are rebuilt after each change, except by Exec_Offset and the flips, which move the
// derived points directly. What is drawn, measured, hit and intersected is the outline.
//
// Handles: 2, 3, 4 of the base arc; 9 the transition point; 7 and 8 the start-side and end-side
// arrows that drag one side of the shift while the other stays.

#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olDrawnPathFigure.h"
#include "geometry/figures/outline/olPolyArc.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class olOffsetArc : public olDrawnPathFigure {
  DECLARE_SERIAL(olOffsetArc)

public:
  static constexpr double kDefaultRatio = 1.33;
  static constexpr double kDefaultPosition = 0.5;
  static constexpr int kStartSideHandle = 7;
  static constexpr int kEndSideHandle = 8;
  static constexpr int kTransitionHandle = 9;
  static constexpr int kSideArrowCursor = 4000;
  static constexpr int kTransitionCursor = 4001;
  // The cursor of the offset figures while creating, and the caption of their measurements.
  static constexpr int kOutlineCursor = 4287;
  static constexpr UINT kOffsetCaption = 5404;

  // A zero base, offset 0, ratio 1.33, position 0.5, not rebuilt.
  olOffsetArc() = default;
  olOffsetArc(const olArc& base, double offset, double ratio, double position);
  // The base is the three-point arc through the figure's start, end and middle.
  olOffsetArc(const outlineFigure& figure, double offset, double ratio, double position);
  olOffsetArc(const olOffsetArc& other);
  // Copies the base and the three parameters, then rebuilds.
  olOffsetArc& operator=(const olOffsetArc& other);

  void SetBaseArc(const olArc& base);
  // Recomputes the outline and every derived point from the base and the parameters.
  void Exec_Rebuild();
  // Clamps the parameters before a rebuild; true when it changed something.
  bool Exec_Normalize();
  // The handle at the transition point, pointing along the direction there (only with a shift).
  void Exec_AddTransitionHandle(const FigureDrawContext& dc, HandleList& handles) const;
  bool Qry_IsTransitionPoint(const SPoint& point) const { return point == m_transitionPoint; }
  // Appends a clone of each outline segment.
  void Exec_AppendOutlineClones(std::vector<std::unique_ptr<olArc>>& segments) const;

  const olArc& Qry_BaseArc() const { return m_base; }
  const olPolyArc& Qry_Outline() const { return m_drawnPath; }
  double Qry_OffsetValue() const { return m_offset; }
  double Qry_TransitionRatio() const { return m_ratio; }
  double Qry_Position() const { return m_position; }
  std::int32_t Qry_TransitionRadius() const { return m_transitionRadius; }
  SPoint Qry_TransitionPoint() const { return m_transitionPoint; }
  SPoint Qry_StartSideHandle() const { return m_startSideHandle; }
  SPoint Qry_EndSideHandle() const { return m_endSideHandle; }
  SPoint Qry_OutlineStart() const { return m_outlineStart; }
  SPoint Qry_OutlineEnd() const { return m_outlineEnd; }
  void SetOffset(double offset) { m_offset = offset; }
  void SetPosition(double position) { m_position = position; }

  // Version byte 1 (ignored when read), the base arc's own form, offset, ratio and position as
  // doubles; rebuilt after reading. A stored value that is not finite reads as the default's.
  void Serialize(CArchive& ar) override;

  // "Offset Arc" (5405).
  UINT Qry_NameId() const override;
  // With a shift: "Offset" (5404), ": " and the scale's length of the rounded whole shift.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using outlineFigure::Exec_WriteMeasurements;
  // The base arc's handles, then the extra ones.
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  // The transition handle, then the start-side and end-side arrows (cursor 4000, priority 2).
  void Ntfy_BaseChanged(const FigureDrawContext& dc, HandleList& handles) const override;
  // The union of the outline's and the base arc's bounds.
  SRect Qry_BoundingRect() const override;
  std::unique_ptr<kFigure> Clone() const override;
  int Qry_Cursor() const override;
  // The transition point (9), the base arc's handles, then the side arrows (7, 8); index 0.
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  // The same without the base arc's handles.
  bool Qry_ExtraHandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  void Exec_Transform(const SMatrix& matrix) override;
  // The base scales and the offset with it.
  void Exec_Scale(double factor) override;
  // Moves the base, the outline and the derived points; no rebuild.
  int Exec_Offset(int dx, int dy) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  // Mirror the base, the outline and the derived points; the offset and angles stay, no rebuild.
  void Exec_FlipHorzAbout(int x) override;
  void Exec_FlipVertAbout(int y) override;
  void Draw_Dashed(FigureDrawContext& dc, double a, double b) const override;
  // The outline, then the base arc with its guides.
  void Draw_WithGuides(FigureDrawContext& dc) const override;
  // Kinds 7, 8 and 9 go unconstrained; the others as the base arc's.
  void Exec_ConstrainHandleDrag(HandleDragRecord& drag, DrawTracker& tracker) override;
  // 9 sets the position from the point's distance along the base; 7 and 8 move one side of the
  // shift, the other side staying in place (refused when the transition would need more than a
  // third of the chord); other kinds move the base arc's handle. Rebuilt after each.
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;

  std::string Qry_FigureKind() const override;
  // Whether there is a shift.
  bool Qry_HasWidth() const override;
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  // An arc becomes the base; another offset arc is assigned; any other figure gives the three-point
  // arc through its start, end and middle.
  void SetEndsFrom(const outlineFigure& other) override;
  // A threshold above |Offset| removes the shift.
  void Exec_ClampOffset(double threshold) override;

private:
  // The point where the outline changes sides, between the two transition centre lines; none when
  // a curved base gives the transition circles no common point.
  std::optional<SPoint> Qry_TransitionPointOf(const olArc& a1Line, const olArc& a2Line, double a1, double a2) const;
  // The outline as the base itself, no transition radius, the transition point on the base.
  void SetPlainOutline();
  // Side arrows move one side: `kind` 7 or 8.
  void MoveSide(const SPoint& point, int kind);
  // The signed distance of the point from the base (positive on the left) as a side drag sees it.
  double SideDistance(const SPoint& point, int kind) const;

  olArc m_base;
  double m_offset = 0.0;
  double m_ratio = kDefaultRatio;
  double m_position = kDefaultPosition;
  SPoint m_outlineStart;
  SPoint m_outlineEnd;
  SPoint m_startSideHandle;
  SPoint m_endSideHandle;
  double m_startSideAngle = 0.0;
  double m_endSideAngle = 0.0;
  double m_transitionAngle = 0.0;
  std::int32_t m_transitionRadius = 0;
  SPoint m_transitionPoint;
};
