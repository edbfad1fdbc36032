/*
 * Answers drawing, SVG, measuring, hit-test and intersection calls by passing them to m_drawnPath
 * with their arguments unchanged. Nothing here builds or refreshes that path. A deriving class
 * must rebuild it whenever the data behind it changes, as olOffsetArc does in Exec_Rebuild, or
 * these answers go on describing the old shape.
 */
#include "geometry/figures/outline/olDrawnPathFigure.h"

// The && stops early: when not enabled, the result is false and the path is not asked to write
// anything.
bool olDrawnPathFigure::SvgWrite(XmlCursor& svg, int context, bool enabled)
{
  return enabled && m_drawnPath.SvgWrite(svg, context, enabled);
}

void olDrawnPathFigure::SvgWritePart(XmlCursor& svg, int context, double from, double to) const
{
  m_drawnPath.SvgWritePart(svg, context, from, to);
}

bool olDrawnPathFigure::Qry_HitTest(const SPoint& point, double tolerance) const
{
  return m_drawnPath.Qry_HitTest(point, tolerance);
}

double olDrawnPathFigure::Qry_Distance(const SPoint& point) const
{
  return m_drawnPath.Qry_Distance(point);
}

void olDrawnPathFigure::Draw(FigureDrawContext& dc) const
{
  m_drawnPath.Draw(dc);
}

SPoint olDrawnPathFigure::Qry_Start() const
{
  return m_drawnPath.Qry_Start();
}

SPoint olDrawnPathFigure::Qry_End() const
{
  return m_drawnPath.Qry_End();
}

SPoint olDrawnPathFigure::Qry_MidPoint() const
{
  return m_drawnPath.Qry_MidPoint();
}

double olDrawnPathFigure::Qry_Length() const
{
  return m_drawnPath.Qry_Length();
}

bool olDrawnPathFigure::Qry_IsStraight() const
{
  return m_drawnPath.Qry_IsStraight();
}

// Distances run along the drawn path, not along the data it is derived from. In olOffsetArc, for
// example, m_position is a fraction of the base arc's length and cannot be multiplied by
// Qry_Length() here.
SPoint olDrawnPathFigure::Qry_PointAtDistance(double distance) const
{
  return m_drawnPath.Qry_PointAtDistance(distance);
}

SPoint olDrawnPathFigure::Qry_PerpendicularPoint(const SPoint& point, double distance) const
{
  return m_drawnPath.Qry_PerpendicularPoint(point, distance);
}

SPoint olDrawnPathFigure::Qry_PointAndAngleAtDistance(double distance, double offset, double* angle) const
{
  return m_drawnPath.Qry_PointAndAngleAtDistance(distance, offset, angle);
}

SPoint olDrawnPathFigure::Qry_Projection(const SPoint& point) const
{
  return m_drawnPath.Qry_Projection(point);
}

double olDrawnPathFigure::Qry_DistanceFromStart(const SPoint& point) const
{
  return m_drawnPath.Qry_DistanceFromStart(point);
}

void olDrawnPathFigure::Qry_DashPoints(SPointArray& points, double step, double from, double to) const
{
  m_drawnPath.Qry_DashPoints(points, step, from, to);
}

std::unique_ptr<outlineFigure> olDrawnPathFigure::Qry_Offset(double distance) const
{
  return m_drawnPath.Qry_Offset(distance);
}

void olDrawnPathFigure::Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const
{
  m_drawnPath.Qry_Segments(segments, reversed);
}

int olDrawnPathFigure::Exec_IntersectPolyArc(olPolyArc& other, kIntersectColl* found, bool flag)
{
  return m_drawnPath.Exec_IntersectPolyArc(other, found, flag);
}

int olDrawnPathFigure::Exec_IntersectArc(olArc& other, kIntersectColl* found, bool flag)
{
  return m_drawnPath.Exec_IntersectArc(other, found, flag);
}

int olDrawnPathFigure::Exec_IntersectLine(olLn& other, kIntersectColl* found, bool flag)
{
  return m_drawnPath.Exec_IntersectLine(other, found, flag);
}

// The flag goes on as it came, because the path simply takes this figure's place as the first
// operand. olLn::Exec_Intersect inverts it because there the operands change places.
int olDrawnPathFigure::Exec_Intersect(outlineFigure& other, kIntersectColl* found, bool flag)
{
  return m_drawnPath.Exec_Intersect(other, found, flag);
}
