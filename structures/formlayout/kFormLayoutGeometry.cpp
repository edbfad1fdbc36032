// The form layout's recalculation and geometry: the rejoin, the bounds rectangle and the cache of
// joined segments it gives, the line order, bounds and hit tests, and the transformations (lines
// keep being horizontal or vertical; a layout never turns).
#include "geometry/PointMath.h"
#include "shapes/dc/SDC.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"
#include "structures/joins/CompoundFrame.h"

#include <algorithm>
#include <cmath>

void kFormLayout::Exec_Recalc()
{
  const std::vector<flLine*> lines = Qry_LineMembers();
  // 1. Joined segments, joint flags and the tags on their lines.
  m_members.Exec_RejoinAll();
  // 2. The bounds rectangle.
  m_boundsRect = Qry_LineBoundsRect();
  // 3. The cache of joined segments, rebuilt when the count changed, else overwritten in place.
  if (m_segments.size() != lines.size()) {
    Exec_ClearLineCache();
    for (const flLine* line : lines)
      m_segments.push_back(line->Qry_JoinedLine());
  } else {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      m_segments[i].SetStart(lines[i]->Qry_JoinedLine().Qry_Start());
      m_segments[i].SetEnd(lines[i]->Qry_JoinedLine().Qry_End());
    }
  }
}

cfRect kFormLayout::Qry_LineBoundsRect() const
{
  return cfRect(m_members.Qry_LineBounds());
}

void kFormLayout::Exec_SortLines()
{
  std::vector<kShape*> lines;
  m_members.Qry_Lines(lines);
  SendLinesToFront(m_members, lines, m_boundsRect.Qry_FigureCenter());
}

void kFormLayout::Exec_Transform(const SMatrix& matrix)
{
  m_members.Exec_RejoinAll();
  for (flLine* line : Qry_LineMembers()) {
    olLn joined = line->Qry_JoinedLine();
    joined.Exec_Transform(matrix);
    line->SetReferenceLine(joined);
    // A horizontal (vertical) line stays so: the end takes the start's y (x).
    line->SetCentreLine(SquaredLine(line->Qry_Line(), joined.Qry_Start(), joined.Qry_End()));
  }
  Exec_Recalc();
}

void kFormLayout::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_members.Exec_ScaleAll(factor);
  Exec_Recalc();
}

void kFormLayout::Exec_Offset(const SPoint& delta)
{
  m_members.Exec_OffsetAll(delta);
  m_boundsRect.Exec_Offset(delta.x, delta.y);
  for (olLn& segment : m_segments)
    segment.Exec_Offset(delta.x, delta.y);
}

void kFormLayout::Exec_RotateAround(double, const SPoint&) {}

SRect kFormLayout::Qry_Bounds() const
{
  return m_members.Qry_Bounds();
}

SRect kFormLayout::Qry_InvalidBounds(SDC& dc, int flag) const
{
  const SRect bounds = m_boundsRect.Qry_DrawBounds(&dc, 0);
  if (flag != 0)
    return JoinedRects(bounds, m_members.Qry_DeviceBounds(dc, 0));
  // The painted bounds join non-empty draw bounds and stand alone for empty ones.
  if (bounds.IsNull())
    return m_paintedBounds;
  return m_paintedBounds.IsNull() ? bounds : JoinedRects(bounds, m_paintedBounds);
}

bool kFormLayout::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // 1. The bounds rectangle grown on every side by the tolerance rounded up.
  cfRect widened = m_boundsRect;
  const double grow = std::ceil(std::clamp(tolerance, 0.0, 1073741823.0));
  widened.Inflate(static_cast<std::int32_t>(grow));
  const auto& corners = widened.Qry_Corners();
  if (IsPointInPolygon(point, corners.data(), static_cast<std::ptrdiff_t>(corners.size())))
    return true;
  // 2. The tags, which may reach beyond it.
  std::vector<kShape*> tags;
  m_members.Qry_Elements(tags);
  return std::any_of(tags.begin(), tags.end(), [&](const kShape* tag) { return tag->Qry_IsNear(point, tolerance); });
}

double kFormLayout::Qry_Distance(const SPoint& point) const
{
  return m_members.Qry_NearestDistance(point);
}
