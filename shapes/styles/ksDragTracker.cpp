/*
 * Holds the working state of a shape drag and keeps its dimension lines painted on the feedback
 * surface. Exec_BeginFigureHandleDrag gets the tracker from the shape's style and fills in the
 * handle's values. Drawing a label a second time erases it, so m_dimLines has to match what is on
 * the surface.
 */
#include "shapes/styles/ksDragTracker.h"

#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/IFeedbackSurface.h"
#include "shapes/shape/kShape.h"

#include <utility>

IMPLEMENT_DYNAMIC(ksDragTracker, kBaseStyle)

ksDragTracker::ksDragTracker(std::int32_t dragKind, const SRect& startRect, const SPoint& point)
    : m_dragKind(dragKind), m_startRect(startRect), m_startPoint(point), m_currentPoint(point)
{}

ksDragTracker::ksDragTracker(kShape& shape, const SRect& startRect, std::int32_t dragKind, const SPoint& point)
    : ksDragTracker(dragKind, startRect, point)
{
  m_snapshot = shape.SaveToGlobalMem();
  SetBounds(shape.Qry_Bounds());
}

ksDragTracker::~ksDragTracker() = default;

GlobalBlock ksDragTracker::Exec_TakeSnapshot()
{
  return std::exchange(m_snapshot, GlobalBlock());
}

void ksDragTracker::SetBounds(const SRect& bounds)
{
  m_bounds = bounds;
  m_boundsCentre = bounds.Qry_Center();
}

bool ksDragTracker::Qry_SnapPoint(SPoint& point) const
{
  // Both coordinates must be kNoSnap; a point with only one of them still counts as a snap point.
  if (m_snapPoint == SPoint(kNoSnap, kNoSnap))
    return false;
  point = m_snapPoint;
  return true;
}

void ksDragTracker::SetDimLines(DimLines& lines)
{
  m_dimLines = std::move(lines);
  lines.clear();
}

void ksDragTracker::Exec_UpdateDimLines(DimLines& lines, SDC& dc)
{
  IFeedbackSurface* surface = dc.Qry_FeedbackSurface();
  if (!surface)
    return;
  CDC& feedback = surface->Qry_FeedbackDC();
  // An empty new set takes the path below, which erases the old lines and draws none.
  if (!lines.empty() && lines.size() == m_dimLines.size()) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (m_dimLines[i]->Qry_SameAs(*lines[i]))
        continue;
      // Has to come before CopyValues, while the line still has the values it was painted with;
      // otherwise the old label would stay visible.
      m_dimLines[i]->Draw_Label(dc, feedback);
      m_dimLines[i]->CopyValues(*lines[i]);
      m_dimLines[i]->Draw_Label(dc, feedback);
    }
    lines.clear();
    return;
  }
  // Erased first, because SetDimLines deletes these lines.
  for (const auto& line : m_dimLines)
    line->Draw_Label(dc, feedback);
  SetDimLines(lines);
  for (const auto& line : m_dimLines)
    line->Draw_Label(dc, feedback);
}

void ksDragTracker::Exec_DrawDimLines(SDC& dc)
{
  IFeedbackSurface* surface = dc.Qry_FeedbackSurface();
  if (!surface)
    return;
  for (const auto& line : m_dimLines)
    line->Draw_Label(dc, surface->Qry_FeedbackDC());
}

ksDragTracker* Exec_BeginFigureHandleDrag(kShape& shape, kDrawWndContext& context, const SPoint& point, int kind,
                                          int index, double angle)
{
  SDC* dc = Qry_EventDC(&context);
  const SRect start = dc != nullptr ? shape.Qry_InvalidBounds(*dc, 0) : shape.Qry_Bounds();
  ksDragTracker* tracker = shape.Qry_Style().Exec_BeginDragTracker(shape, start, kind, point);
  if (tracker == nullptr)
    return nullptr;
  tracker->SetHandleIndex(index);
  tracker->SetValue(angle);
  tracker->SetCurrentPoint(point);
  return tracker;
}
