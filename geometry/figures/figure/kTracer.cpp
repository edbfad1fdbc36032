/*
 * Holds an outline as points and decides when they must be computed again. Exec_Retrace is the
 * gate: it derives a tolerance from the drawing context and, if the points are stale or too
 * coarse, runs the caller's trace function to refill them. Bezier curves pass through that gate,
 * while a street outline is rebuilt at each call and stays dirty. Moving, mirroring and jittering
 * edit the points in place. Queries and drawing read the points as they stand without looking at
 * the dirty flag, so a caller retraces first.
 */
#include "geometry/figures/figure/kTracer.h"

#include "afx/CArchive.h"
#include "core/base/MsvcRandom.h"
#include "core/display/DisplayQueries.h"
#include "geometry/DrawContext.h"
#include "geometry/PointMath.h"
#include "geometry/figures/figure/FigureGeometry.h"
#include "geometry/figures/figure/IStreetEdgeStripes.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/outlineFigure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {
// A curve coordinate rounded toward the chord's middle: down above it, up otherwise.
int RoundTowardMiddle(double value, int middle)
{
  // With the middle at 50, 60.7 becomes 60 and 40.2 becomes 41.
  return static_cast<int>(value > middle ? std::floor(value) : std::ceil(value));
}
}  // namespace

kTracer::kTracer(const SPointArray& points) : m_points(points) {}

void kTracer::Reset()
{
  m_points.RemoveAll();
  m_dirty = true;
  m_tolerance = kResetTolerance;
}

void kTracer::ResetToCorners(const std::array<SPoint, 4>& corners)
{
  Reset();
  for (const SPoint& corner : corners)
    m_points.Add(corner);
}

void kTracer::ResetFrom(const TraceFunction& trace)
{
  Reset();
  // The dirty flag stays set after this trace, so the next Exec_Retrace replaces these coarse
  // points.
  trace(m_points, kResetTolerance);
}

double kTracer::ToleranceFor(const DrawContext& dc)
{
  // A gap of 2 pixels at 0.25 units each gives 0.5, which is raised to 1.
  return std::max(kMinTolerance, GetArcPixelGap() * dc.Qry_WorldUnitsPerPixel());
}

int kTracer::Exec_Retrace(const DrawContext& dc, const TraceFunction& trace)
{
  const double tolerance = ToleranceFor(dc);
  // Points traced at 2 also serve a context that needs 5, being finer than asked; a context that
  // needs 1 forces a new trace.
  if (!m_dirty && !(m_tolerance > tolerance))
    return 0;
  m_tolerance = tolerance;
  m_points.RemoveAll();
  trace(m_points, m_tolerance);
  m_dirty = false;
  return 1;
}

int kTracer::Exec_TraceBezier(const SPointArray& controls, const DrawContext& dc)
{
  // The weight table below has a fixed size, so larger curves must be turned away before tracing.
  // Staying dirty makes a later call with fewer points trace again.
  if (controls.GetSize() > kMaxBezierPoints) {
    m_points.RemoveAll();
    m_dirty = true;
    return 0;
  }
  return Exec_Retrace(dc, [&controls](SPointArray& points, double tolerance) {
    // Needs at least one control point, since the first and last are read without a check.
    const std::ptrdiff_t degree = controls.GetSize() - 1;
    const SPoint first = controls.First();
    const SPoint last = controls.Last();
    // At least four steps; a step per half tolerance of the chord.
    const int steps = std::max(4, static_cast<int>(2.0 * SPoint::Distance(first, last) / tolerance));
    // A chord of 100 at tolerance 10 gives 20 steps, so u grows by 0.05.
    const double dt = 1.0 / steps;
    const SPoint middle = MidPoint(first, last);
    points.Add(first);
    // weight[j][k]: the Bernstein weight of control point j in degree k.
    double weight[kMaxBezierPoints][kMaxBezierPoints];
    double u = 0.0;
    for (int i = 1; i <= steps; ++i) {
      // Accumulated, as the curve's points have always been placed.
      u += dt;
      weight[0][0] = 1.0;
      // Column k is built from column k - 1, so the degree must be the outer loop. The top and
      // bottom entries have one predecessor, the others two. For degree 2 at u = 0.5 the last
      // column becomes 0.25, 0.5, 0.25.
      for (std::ptrdiff_t k = 1; k <= degree; ++k) {
        weight[0][k] = (1.0 - u) * weight[0][k - 1];
        for (std::ptrdiff_t j = 1; j < k; ++j)
          weight[j][k] = u * weight[j - 1][k - 1] + (1.0 - u) * weight[j][k - 1];
        weight[k][k] = u * weight[k - 1][k - 1];
      }
      double x = 0.0;
      double y = 0.0;
      for (std::ptrdiff_t j = 0; j <= degree; ++j) {
        x += weight[j][degree] * controls.GetAt(j).x;
        y += weight[j][degree] * controls.GetAt(j).y;
      }
      points.Add(SPoint(RoundTowardMiddle(x, middle.x), RoundTowardMiddle(y, middle.y)));
    }
    // The summed u can end just short of 1, and rounding toward the middle would then turn 99.9999
    // into 99. Adding the last control point keeps the end exact.
    if (points.Last() != last)
      points.Add(last);
  });
}

int kTracer::Exec_TraceBezier(const SPoint& p0, const SPoint& p1, const SPoint& p2, const DrawContext& dc)
{
  return Exec_TraceBezier(SPointArray{p0, p1, p2}, dc);
}

int kTracer::Exec_TraceStreetOutline(const IStreetEdgeStripes& street, const DrawContext& dc)
{
  // Clears the old points before the stripes are asked for, so a street without both stripes
  // leaves an empty outline.
  Reset();
  const outlineFigure* first = nullptr;
  const outlineFigure* last = nullptr;
  if (!street.Qry_EdgeStripes(first, last) || first == nullptr || last == nullptr)
    return 1;
  const double tolerance = ToleranceFor(dc);
  first->Qry_DashPoints(m_points, tolerance, 0.0, first->Qry_Length());
  // Traced apart from the first stripe because it is appended in reverse: a first stripe a, b and
  // a last stripe c, d give the ring a, b, d, c.
  SPointArray back;
  last->Qry_DashPoints(back, tolerance, 0.0, last->Qry_Length());
  for (std::ptrdiff_t i = back.GetSize() - 1; i >= 0; --i)
    m_points.Add(back.GetAt(i));
  return 1;
}

void kTracer::Exec_Offset(const SPoint& delta)
{
  for (SPoint& point : m_points)
    point.Offset(delta.x, delta.y);
}

void kTracer::Exec_MirrorX(int a)
{
  for (SPoint& point : m_points)
    MirrorCoordinate(point.x, a);
}

void kTracer::Exec_MirrorY(int a)
{
  for (SPoint& point : m_points)
    MirrorCoordinate(point.y, a);
}

void kTracer::Exec_Jitter(double amplitude)
{
  const std::ptrdiff_t count = m_points.GetSize();
  if (count < 3)
    return;
  // An amplitude of 4 drops points nearer than 10 to the last kept one, so the sideways shifts
  // stay small against the segments.
  const double minimumStep = 2.5 * amplitude;
  // The run-time generator reseeded with 1: the jitter repeats whatever else draws random numbers.
  MsvcRandom random(1);
  SPointArray jittered;
  jittered.Add(m_points.First());
  SPoint kept = m_points.First();
  // The point before the last is never moved, so the last segment keeps its direction.
  for (std::ptrdiff_t i = 1; i < count - 2; ++i) {
    const SPoint point = m_points.GetAt(i);
    if (SPoint::Distance(kept, point) < minimumStep)
      continue;
    // Uniform in [-amplitude, amplitude].
    const double shift = (2.0 * random.Next() - 32767.0) / 32767.0 * amplitude;
    jittered.Add(olLn(kept, point).Qry_PerpendicularPoint(point, shift));
    // Remembers the unshifted point, so spacing and direction are measured on the original outline
    // and shifts do not add up.
    kept = point;
  }
  jittered.Add(m_points.Last());
  m_points = std::move(jittered);
}

bool kTracer::Qry_NearVertex(double tolerance, const SPoint& p) const
{
  return std::any_of(m_points.begin(), m_points.end(), [&](const SPoint& q) {
    // Widened before subtracting, so far apart coordinates cannot overflow. The two axis tests
    // reject most points cheaply and also keep a negative tolerance from matching, whose square
    // would be positive.
    const double dx = static_cast<double>(q.x) - p.x;
    const double dy = static_cast<double>(q.y) - p.y;
    return std::fabs(dx) <= tolerance && std::fabs(dy) <= tolerance && dx * dx + dy * dy <= tolerance * tolerance;
  });
}

double kTracer::Qry_MinVertexDistance(const SPoint& p) const
{
  double nearest = std::numeric_limits<double>::max();
  for (const SPoint& q : m_points)
    nearest = std::min(nearest, SPoint::Distance(p, q));
  return nearest;
}

SRect kTracer::Qry_Bounds() const
{
  if (m_points.IsEmpty())
    return SRect();
  // Starts from a real point, not from zeros, which would stretch the box to the origin.
  SRect bounds(m_points.First().x, m_points.First().y, m_points.First().x, m_points.First().y);
  for (const SPoint& q : m_points) {
    bounds.left = std::min(bounds.left, q.x);
    bounds.right = std::max(bounds.right, q.x);
    bounds.top = std::max(bounds.top, q.y);
    bounds.bottom = std::min(bounds.bottom, q.y);
  }
  return bounds;
}

bool kTracer::Qry_Contains(const SPoint& point) const
{
  return IsPointInPolygon(point, m_points.GetData(), m_points.GetSize());
}

void kTracer::Draw(DrawContext& dc, bool halves) const
{
  if (m_points.GetSize() < 2)
    return;
  if (!halves)
    dc.Polyline(m_points.GetData(), static_cast<std::size_t>(m_points.GetSize()));
  else if (dc.Qry_LinePattern() == 0)
    DrawSolidHalves(dc);
  else
    DrawPatternHalves(dc);
}

void kTracer::DrawSolidHalves(DrawContext& dc) const
{
  const std::ptrdiff_t n = m_points.GetSize();
  // The halves share one segment so that no gap opens between them. With 5 points k is 3: the
  // first pass runs 0 to 3, the second from 4 back to 2.
  const std::ptrdiff_t k = std::min(n - 1, n / 2 + 1);
  dc.MoveTo(m_points.GetAt(0));
  for (std::ptrdiff_t i = 1; i <= k; ++i)
    dc.LineTo(m_points.GetAt(i));
  dc.MoveTo(m_points.GetAt(n - 1));
  for (std::ptrdiff_t i = n - 2; i >= k - 1; --i)
    dc.LineTo(m_points.GetAt(i));
}

void kTracer::DrawPatternHalves(DrawContext& dc) const
{
  const std::ptrdiff_t n = m_points.GetSize();
  const std::ptrdiff_t h = n / 2;
  // With 5 points h is 2, so this draws points 0 to 3 and the reversed part draws 4, 3, 2, again
  // sharing the segment between 2 and 3.
  dc.Polyline(m_points.GetData(), static_cast<std::size_t>(std::min(n, h + 2)));
  const std::vector<SPoint> back(m_points.begin() + h, m_points.end());
  const std::vector<SPoint> reversed(back.rbegin(), back.rend());
  dc.Polyline(reversed.data(), reversed.size());
}

void kTracer::Draw_Filled(DrawContext& dc) const
{
  if (!m_points.IsEmpty())
    dc.Polygon(m_points.GetData(), static_cast<std::size_t>(m_points.GetSize()));
}

void kTracer::SerializeTolerance(CArchive& ar)
{
  // Neither the points nor the dirty flag is stored or changed here.
  if (ar.IsStoring())
    ar << m_tolerance;
  else
    ar >> m_tolerance;
}
