#pragma once
// The transient component of a shape being dragged: the drag's kind and working values, the
// snapshot that lets the drag be undone, the rectangles and points it started from, a snap point,
// and what the drag code of the shape families keeps alongside. Never stored.

#include "afx/GlobalBlock.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"
#include "shapes/seams/IDragDimLine.h"
#include "shapes/styles/kBaseStyle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class SDC;
class kDrawWndContext;
class kShape;

class ksDragTracker : public kBaseStyle {
  DECLARE_DYNAMIC(ksDragTracker)

public:
  // The snap point's coordinates while there is none.
  static constexpr std::int32_t kNoSnap = 0x7FFFFFFF;

  using DimLines = std::vector<std::unique_ptr<IDragDimLine>>;

  // A tracker of `dragKind` started at `point` over `startRect`; the snapshot and bounds are the
  // shape's to give.
  ksDragTracker(std::int32_t dragKind, const SRect& startRect, const SPoint& point);
  // The same, with the shape's contents snapshot (kShape::SaveToGlobalMem) and bounds taken now.
  ksDragTracker(kShape& shape, const SRect& startRect, std::int32_t dragKind, const SPoint& point);
  ~ksDragTracker() override;

  using kBaseStyle::Qry_DragTracker;
  const ksDragTracker* Qry_DragTracker() const override { return this; }

  std::int32_t Qry_DragKind() const { return m_dragKind; }
  std::array<BYTE, 40>& WorkingValues() { return m_working; }
  // Hands the snapshot to the caller; the tracker forgets it.
  GlobalBlock Exec_TakeSnapshot();
  // The snapshot, kept; empty once taken.
  const GlobalBlock& Qry_Snapshot() const { return m_snapshot; }
  void SetSnapshot(GlobalBlock snapshot) { m_snapshot = std::move(snapshot); }
  const SRect& Qry_StartRect() const { return m_startRect; }
  const SRect& Qry_Bounds() const { return m_bounds; }
  // Also sets the bounds centre.
  void SetBounds(const SRect& bounds);
  const SPoint& Qry_BoundsCentre() const { return m_boundsCentre; }
  const SPoint& Qry_StartPoint() const { return m_startPoint; }
  const SPoint& Qry_CurrentPoint() const { return m_currentPoint; }
  void SetCurrentPoint(const SPoint& point) { m_currentPoint = point; }
  // False while there is none.
  bool Qry_SnapPoint(SPoint& point) const;
  void SetSnapPoint(const SPoint& point) { m_snapPoint = point; }
  // What a handle drag keeps of the handle it began on: the figure's handle index (or a gradient
  // stop's), a value the figure or the shape gives (an angle), and the point it turns about.
  std::int32_t Qry_HandleIndex() const { return m_handleIndex; }
  void SetHandleIndex(std::int32_t index) { m_handleIndex = index; }
  double Qry_Value() const { return m_value; }
  void SetValue(double value) { m_value = value; }
  const SPoint& Qry_Pivot() const { return m_pivot; }
  void SetPivot(const SPoint& pivot) { m_pivot = pivot; }
  CObject* Qry_Extra() const { return m_extra.get(); }
  void SetExtra(std::unique_ptr<CObject> extra) { m_extra = std::move(extra); }
  // How many moves the drag has made.
  int Qry_MoveCount() const { return m_moveCount; }
  void Exec_CountMove() { ++m_moveCount; }
  int Qry_DimLineCount() const { return static_cast<int>(m_dimLines.size()); }
  const DimLines& Qry_DimLines() const { return m_dimLines; }
  // Deletes the current dimension lines and takes over all of `lines`, which is left empty.
  void SetDimLines(DimLines& lines);
  // With as many new lines as the tracker has (and some): each line that is not the same as its new
  // line is drawn (erased), takes the new values and is drawn again, and the new lines are deleted.
  // Otherwise all lines are erased, the new ones taken over and drawn. Nothing happens, and `lines`
  // stays as it is, when the context paints no window.
  void Exec_UpdateDimLines(DimLines& lines, SDC& dc);
  // Draws every dimension line on the window's feedback surface; nothing without one.
  void Exec_DrawDimLines(SDC& dc);

private:
  std::int32_t m_dragKind;
  std::array<BYTE, 40> m_working{};
  GlobalBlock m_snapshot;
  SRect m_startRect;
  SRect m_bounds;
  SPoint m_startPoint;
  SPoint m_currentPoint;
  SPoint m_boundsCentre;
  SPoint m_snapPoint{kNoSnap, kNoSnap};
  std::int32_t m_handleIndex = 0;
  double m_value = 0.0;
  SPoint m_pivot;
  std::unique_ptr<CObject> m_extra;
  int m_moveCount = 0;
  DimLines m_dimLines;
};

// Starts the drag of a figure's handle of that kind, index and angle grabbed at the point: a tracker
// in the shape's style chain over its invalidation rectangle in the window (its bounds without a
// drawing context), its current point the point. Null when none can be had.
ksDragTracker* Exec_BeginFigureHandleDrag(kShape& shape, kDrawWndContext& context, const SPoint& point, int kind,
                                          int index, double angle);
