#pragma once
// A path of arcs and straight parts whose first and last segments can each carry a sideways shift:
// an offset arc fitted to that segment. What is drawn, measured and hit is the base path with its
// end segments replaced by their offset arcs' outlines, so a stripe can jog at either end while its
// middle follows the base. The user makes a shift by dragging an end handle sideways.
//
// A path of one segment holds at most the start offset arc, which may shift either end of it.

#include "geometry/figures/outline/olDrawnPathFigure.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"

#include <memory>
#include <vector>

class olPolyOffsetArc : public olDrawnPathFigure {
  DECLARE_SERIAL(olPolyOffsetArc)

public:
  static constexpr int kStartHandle = 7;
  static constexpr int kEndHandle = 8;
  static constexpr int kTransitionHandle = 9;
  // The index of a transition handle: which offset arc it belongs to.
  static constexpr int kStartArc = 1;
  static constexpr int kEndArc = 2;
  static constexpr int kEndArrowCursor = 4000;

  olPolyOffsetArc() = default;
  explicit olPolyOffsetArc(const olPolyArc& base);
  olPolyOffsetArc(const olPolyOffsetArc& other);
  olPolyOffsetArc& operator=(const olPolyOffsetArc& other);
  ~olPolyOffsetArc() override;

  // Reassembles the drawn path from the base and the offset arcs.
  void Exec_Rebuild();
  // Takes the path's segments as the base; a single start offset arc that shifts the far end of a
  // one-segment base moves to the end slot when the path grows.
  void SetBasePath(const olPolyArc& path);

  const olPolyArc& Qry_BasePath() const { return m_basePath; }
  const olPolyArc& Qry_OffsetPath() const { return m_drawnPath; }
  const olOffsetArc* Qry_StartOffsetArc() const { return m_startArc.get(); }
  const olOffsetArc* Qry_EndOffsetArc() const { return m_endArc.get(); }
  double Qry_StartShift() const { return m_startShift; }
  double Qry_EndShift() const { return m_endShift; }
  // Sets an end's offset arc and shift, as the street stripes that hold the figure do.
  void SetStartOffsetArc(std::unique_ptr<olOffsetArc> arc, double shift);
  void SetEndOffsetArc(std::unique_ptr<olOffsetArc> arc, double shift);

  // Version byte 1 (ignored when read), the start and end offset arcs as objects (null allowed),
  // the start shift and the end shift (doubles, each only with its arc), the base path's form.
  // Reading drops the arcs held first and rebuilds after.
  void Serialize(CArchive& ar) override;

  std::string Qry_Measurements(const kDgmScale& scale, int spare) const override;
  // "Multiple Offset Arc" (5422).
  UINT Qry_NameId() const override;
  // "Offset: <length>" for one shift; "Offset 1: <a>   Offset 2: <b>" for both.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using outlineFigure::Exec_WriteMeasurements;
  SRect Qry_BoundingRect() const override;
  // Nothing: the handles are the end arrows of Ntfy_BaseChanged.
  void Exec_BuildHandles(const FigureDrawContext& dc, HandleList& handles) const override;
  // The start arrow, the start arc's transition handle, the end arrow, the end arc's transition
  // handle (cursor 4000, priority 3 for the arrows).
  void Ntfy_BaseChanged(const FigureDrawContext& dc, HandleList& handles) const override;
  std::unique_ptr<kFigure> Clone() const override;
  int Qry_Cursor() const override;
  bool Qry_HandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  // 7 the path's start, 8 its end, 9 a transition point (index 1 start arc, 2 end arc). Grabbing an
  // end handle drops the shift of an offset arc that displaces the other end of its segment, so the
  // drag starts a new shift there.
  bool Qry_ExtraHandleAt(const SPoint& point, int& kind, int& index, double& angle) const override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  // Moves both paths and the offset arcs; no rebuild.
  int Exec_Offset(int dx, int dy) override;
  void Exec_RotateAround(double angle, const SPoint& pivot) override;
  void Exec_FlipHorzAbout(int x) override;
  void Exec_FlipVertAbout(int y) override;
  void Draw_Outline(FigureDrawContext& dc) const override;
  void Draw_WithGuides(FigureDrawContext& dc) const override;
  // 7 and 8 shift the path's start or end (making an offset arc on first use), 9 moves a
  // transition point; rebuilt after. Nothing while the base is empty.
  int Exec_MoveHandle(const SPoint& point, int kind, int index, double angle) override;
  // Offset arcs without a shift are dropped.
  void Exec_ReleaseCache(int what) override;

  // Whether either end holds an offset arc.
  bool Qry_HasWidth() const override;
  // The offset and the distance along the path of each end's transition; false without offset
  // arcs. A one-segment path's arc is reported as the end pair when it shifts the segment's end.
  bool Exec_RebuildOffsets(double& startOffset, double& startPosition, double& endOffset, double& endPosition) override;
  std::string Qry_GeometryName() const override;
  // The figure itself while the drawn path is empty, else the drawn path's.
  const outlineFigure* Qry_Simplified() const override;
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  // A poly-arc becomes the base path; any other figure the three-point arc through its ends and
  // middle.
  void SetEndsFrom(const outlineFigure& other) override;
  // Drops the offset arc of each end whose shift is smaller than the threshold.
  void Exec_ClampOffset(double threshold) override;

private:
  // Fits the offset arc to the segment moved sideways by the shift and appends its outline.
  static void AppendShifted(olOffsetArc& arc, double shift, const olArc& segment, olPolyArc::Parts& parts);
  // The signed distance between the segment's point and the offset arc's base point (positive on
  // the segment's left).
  static double ShiftBetween(const olArc& segment, const SPoint& segmentPoint, const SPoint& basePoint);
  // Whether the arc moves the segment's end more than its start.
  static bool ShiftsEnd(const olOffsetArc& arc, const olArc& segment);
  // Drops the arc's shift and fits it to the segment again.
  static void DropShift(olOffsetArc& arc, const olArc& segment);
  // Makes the offset arc of the end on first use and applies its own side move.
  void MoveEnd(const SPoint& point, int kind);

  olPolyArc m_basePath;
  std::unique_ptr<olOffsetArc> m_startArc;
  std::unique_ptr<olOffsetArc> m_endArc;
  double m_startShift = 0.0;
  double m_endShift = 0.0;
};
