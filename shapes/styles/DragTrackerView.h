#pragma once
// A shape's drag tracker as the figures' handle-drag constraint sees it: the start and current point
// of the drag, always active and snapping; moving the tracker's start moves its current point.

#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/figure/kFigure.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "shapes/styles/ksDragTracker.h"

class DragTrackerView : public DrawTracker {
public:
  explicit DragTrackerView(ksDragTracker& tracker) : m_tracker(tracker) {}
  SPoint Qry_Start() const override { return m_tracker.Qry_StartPoint(); }
  SPoint Qry_Current() const override { return m_tracker.Qry_CurrentPoint(); }
  bool Qry_IsActive() const override { return true; }
  void Start(const SPoint& point) override { m_tracker.SetCurrentPoint(point); }
  void SetStart(const SPoint&) override {}
  void SetCurrent(const SPoint& point) override { m_tracker.SetCurrentPoint(point); }
  bool Qry_WantsSnap() const override { return true; }
  bool Qry_Constrain() const override { return false; }

private:
  ksDragTracker& m_tracker;
};

// The figure constrains this step of the tracker's handle drag: the tracker's handle kind, index and
// value with the event, whose point it may move.
inline void Exec_ConstrainFigureDrag(kFigure& figure, ksDragTracker& tracker, event_mouse& event)
{
  HandleDragRecord record;
  record.kind = tracker.Qry_DragKind();
  record.index = tracker.Qry_HandleIndex();
  record.angle = tracker.Qry_Value();
  record.event = &event;
  DragTrackerView view(tracker);
  figure.Exec_ConstrainHandleDrag(record, view);
}
