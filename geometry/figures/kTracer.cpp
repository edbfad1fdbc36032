/*
 * Keeps a figure's outline as points, so that drawing and point tests need no new trace each time.
 * The figure supplies the trace function, and Refresh calls it when the points are dirty or too
 * coarse. DrawOpen and Contains use the points as they stand, so Refresh has to come first.
 */
#include "geometry/figures/kTracer.h"

#include "afx/CArchive.h"
#include "core/display/DisplayQueries.h"
#include "geometry/DrawContext.h"
#include "geometry/PointMath.h"
#include "geometry/figures/FigureGeometry.h"

void kTracer::ResetToCorners(const std::array<SPoint, 4>& corners)
{
  Empty();
  for (const SPoint& corner : corners)
    m_points.Add(corner);
}

void kTracer::Empty()
{
  m_points.RemoveAll();
  m_dirty = true;
  m_step = kNoStep;
}

void kTracer::TraceCoarse(const TraceFunction& trace)
{
  Empty();
  // The dirty flag set by Empty stays on, so the next Refresh replaces these rough points.
  trace(m_points, kNoStep);
}

double kTracer::StepFor(const DrawContext& dc)
{
  return GetArcPixelGap() * dc.Qry_WorldUnitsPerPixel();
}

void kTracer::Refresh(const DrawContext& dc, const TraceFunction& trace)
{
  const double step = StepFor(dc);
  // With a stored step of 2.0, a needed step of 1.0 traces again, while 4.0 keeps the finer
  // points.
  if (!m_dirty && !(step < m_step))
    return;
  m_points.RemoveAll();
  trace(m_points, step);
  m_step = step;
  m_dirty = false;
}

// Only the step passes through the archive; the points and the dirty flag do not.
void kTracer::SerializeStep(CArchive& ar)
{
  if (ar.IsStoring())
    ar << m_step;
  else
    ar >> m_step;
}

void kTracer::Offset(int dx, int dy)
{
  for (SPoint& point : m_points)
    point.Offset(dx, dy);
}

void kTracer::MirrorX(int a)
{
  for (SPoint& point : m_points)
    MirrorCoordinate(point.x, a);
}

void kTracer::MirrorY(int a)
{
  for (SPoint& point : m_points)
    MirrorCoordinate(point.y, a);
}

void kTracer::DrawOpen(DrawContext& dc) const
{
  if (m_points.GetSize() >= 2)
    dc.Polyline(m_points.GetData(), static_cast<std::size_t>(m_points.GetSize()));
}

bool kTracer::Contains(const SPoint& point) const
{
  return IsPointInPolygon(point, m_points.GetData(), m_points.GetSize());
}
