// The street's painting, containment, hit tests and vehicle rotation.

#include "core/display/viColor.h"
#include "geometry/PointMath.h"
#include "geometry/figures/figure/kTracer.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "streets/components/kSCRgn.h"
#include "streets/components/kSCStrp.h"
#include "streets/street/kIntersectCounter.h"
#include "streets/street/kStrt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// How far beyond the right edge of the bounds the containment test segment runs.
constexpr std::int64_t kRayBeyond = 1000;

}  // namespace

void kStrt::Draw(SDC& dc)
{
  kStyle& style = Qry_Style();
  kDCStateGuard guard(dc, style);
  viColor fill;
  if (style.Qry_FillColor(fill)) {
    // The surface has no outline: the stripes are the street's edges.
    kStyle surface(style);
    surface.SetLineColor(viColor(viColor::kTransparent));
    kDCStateGuard second(dc, surface);
    kTracer outline;
    outline.Exec_TraceStreetOutline(*this, dc);
    const SPointArray& points = outline.Qry_Points();
    if (points.GetSize() > 0)
      dc.Polygon(points.GetData(), static_cast<std::size_t>(points.GetSize()));
    second.Restore();
  }
  // The stripes and the label lie on the surface.
  m_components.Exec_DrawAll(dc);
  m_drawBounds = UnionWorldRect(m_components.Qry_DeviceBounds(dc, 0), m_axis.Qry_DrawBounds(&dc, 0));
  guard.Restore();
}

SRect kStrt::Qry_InvalidBounds(SDC& dc, int flag) const
{
  if (flag == 0 && !m_drawBounds.IsNull())
    return m_drawBounds;
  return UnionWorldRect(m_components.Qry_DeviceBounds(dc, 1), m_axis.Qry_DrawBounds(&dc, 1));
}

bool kStrt::Qry_ContainsPoint(const SPoint& point) const
{
  // Step 1: the bounds, edges included.
  const SRect& bounds = m_worldBounds;
  if (point.x < bounds.left || point.x > bounds.right || point.y > bounds.top || point.y < bounds.bottom)
    return false;
  // Step 2: the surface lies between the edge stripes.
  kSCStrp* firstStripe = nullptr;
  kSCStrp* lastStripe = nullptr;
  if (!Qry_EdgeStripeComponents(firstStripe, lastStripe))
    return false;
  olStrp& first = firstStripe->Qry_Main();
  olStrp& last = lastStripe->Qry_Main();
  // Step 3: straight edges bound a quadrilateral.
  if (first.Qry_IsStraight() && last.Qry_IsStraight()) {
    const SPoint corners[4] = {first.Qry_Start(), last.Qry_Start(), last.Qry_End(), first.Qry_End()};
    return IsPointInPolygon(point, corners, 4);
  }
  // Step 4: crossing parity of a segment from the point to beyond the right edge, counting both end
  // lines and every crossing of either edge.
  const SPoint beyond(SaturateCoordinate(bounds.right + kRayBeyond), point.y);
  int crossings = 0;
  if (SegmentsCross(point, beyond, first.Qry_Start(), last.Qry_Start()))
    ++crossings;
  if (SegmentsCross(point, beyond, first.Qry_End(), last.Qry_End()))
    ++crossings;
  olLn ray(point, beyond);
  kIntersectCounter counter;
  first.Exec_IntersectLine(ray, &counter, false);
  last.Exec_IntersectLine(ray, &counter, false);
  crossings += counter.Qry_Count();
  return crossings % 2 == 1;
}

bool kStrt::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (Qry_ContainsPoint(point))
    return true;
  const SRect& r = m_drawBounds.IsNull() ? m_worldBounds : m_drawBounds;
  // The tolerance rounded up; the sides widened in 64 bits.
  const double up = std::ceil(tolerance);
  const std::int64_t t = std::isnan(up) ? 0 : static_cast<std::int64_t>(std::clamp(up, -2147483648.0, 2147483647.0));
  const bool within =
      r.left - t <= point.x && point.x <= r.right + t && r.bottom - t <= point.y && point.y <= r.top + t;
  return within && m_components.Qry_AnyHit(point, tolerance);
}

double kStrt::Qry_Distance(const SPoint& point) const
{
  return m_components.Qry_NearestDistance(point);
}

bool kStrt::Qry_SnapToStreet(const SPoint& point, double& rotation) const
{
  if (m_components.Qry_VehicleRotation(point, rotation))
    return true;
  if (!Qry_ContainsPoint(point))
    return false;
  double distance = 0.0;
  const kSCRgn* region = m_components.Qry_NearestRegion(point, distance);
  if (region == nullptr)
    return false;
  return m_components.Qry_VehicleRotation(region->Qry_Figure().Qry_Projection(point), rotation);
}
