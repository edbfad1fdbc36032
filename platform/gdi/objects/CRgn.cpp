/*
 * Wraps a cairo region as a value that owns its handle. Shapes become polygons, polygons become
 * rectangles, and CreateFromRects turns those into the cairo region that Adopt installs. A null
 * handle means no region was ever made, which is different from a valid region with no pixels:
 * queries on the former report RGN_ERROR, false or an empty result.
 */
#include "gdi/objects/CRgn.h"

#include "gdi/dc/GdiConstants.h"

#include <algorithm>
#include <cairo.h>
#include <utility>

CRgn::~CRgn()
{
  if (region_)
    cairo_region_destroy(region_);
}

CRgn::CRgn(const CRgn& other) : region_(other.region_ ? cairo_region_copy(other.region_) : nullptr) {}

CRgn::CRgn(CRgn&& other) noexcept : region_(std::exchange(other.region_, nullptr)) {}

// The parameter is already a copy or a moved-from value, so swapping is enough: the old handle is
// destroyed with the parameter, and self-assignment works.
CRgn& CRgn::operator=(CRgn other) noexcept
{
  std::swap(region_, other.region_);
  return *this;
}

// Takes ownership of the handle and frees the previous one, so the caller must not destroy it
// afterwards or pass the handle already held.
void CRgn::Adopt(cairo_region_t* region)
{
  if (region_)
    cairo_region_destroy(region_);
  region_ = region;
}

bool CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
  const RECT rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return CreateFromRects(std::span<const RECT>(&rect, 1));
}

bool CRgn::CreateFromRects(std::span<const RECT> rects)
{
  std::vector<cairo_rectangle_int_t> cairoRects;
  cairoRects.reserve(rects.size());
  // Rectangles without area are dropped. If none remain, the result is a valid empty region, not
  // an invalid one.
  for (const RECT& r : rects)
    if (r.right > r.left && r.bottom > r.top)
      cairoRects.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
  Adopt(cairo_region_create_rectangles(cairoRects.data(), static_cast<int>(cairoRects.size())));
  return true;
}

bool CRgn::CreateFromPolygons(const std::vector<DPolygon>& polygons, int fillMode)
{
  const std::vector<RECT> rects = RasterizePolygons(polygons, fillMode);
  return CreateFromRects(rects);
}

bool CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
  return CreateFromPolygons({EllipsePolygon(left, top, right, bottom)}, ALTERNATE);
}

bool CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
  if (left > right)
    std::swap(left, right);
  if (top > bottom)
    std::swap(top, bottom);
  // A corner radius is at most half the side: a 100 wide rectangle with ellipse width 20 gives 10,
  // with 300 it gives 50.
  const double rx = std::min(std::abs(ellipseWidth), right - left) / 2.0;
  const double ry = std::min(std::abs(ellipseHeight), bottom - top) / 2.0;
  // Each corner's quarter of the ellipse, walked clockwise from the top-left.
  const DPolygon corners = EllipsePolygon(0, 0, 2 * rx, 2 * ry);
  const std::size_t quarter = corners.size() / 4;
  // The centres run bottom-right, bottom-left, top-left, top-right and must match the order in
  // which EllipsePolygon's quarters come, or the outline would cross itself.
  const DPoint centres[4] = {
      {right - rx, bottom - ry}, {left + rx, bottom - ry}, {left + rx, top + ry}, {right - rx, top + ry}};
  DPolygon outline;
  for (int q = 0; q < 4; ++q)
    for (std::size_t i = 0; i <= quarter; ++i) {
      // Both ends of each quarter are taken so that straight edges join the corners. With 40
      // points the last index is 3 * 10 + 10 = 40, which wraps to 0.
      const DPoint& p = corners[(q * quarter + i) % corners.size()];
      outline.push_back({centres[q].x + p.x - rx, centres[q].y + p.y - ry});
    }
  return CreateFromPolygons({outline}, ALTERNATE);
}

bool CRgn::CreatePolygonRgn(std::span<const POINT> points, int fillMode)
{
  const int count = static_cast<int>(points.size());
  return CreatePolyPolygonRgn(points, std::span<const int>(&count, 1), fillMode);
}

bool CRgn::CreatePolyPolygonRgn(std::span<const POINT> points, std::span<const int> counts, int fillMode)
{
  std::vector<DPolygon> polygons;
  std::size_t used = 0;
  for (int count : counts) {
    // The test for small counts comes first, so a negative one never reaches the cast, and `used`
    // never passes the size, so the subtraction cannot wrap. With 7 points and counts 4 and 4, the
    // second polygon asks for 4 of the remaining 3 and fails.
    if (count < 3 || static_cast<std::size_t>(count) > points.size() - used)
      return false;
    DPolygon polygon;
    for (int i = 0; i < count; ++i, ++used)
      polygon.push_back({static_cast<double>(points[used].x), static_cast<double>(points[used].y)});
    polygons.push_back(std::move(polygon));
  }
  if (polygons.empty())
    return false;
  return CreateFromPolygons(polygons, fillMode);
}

int CRgn::CombineRgn(const CRgn& a, const CRgn& b, int mode)
{
  if (!a.region_ || (mode != RGN_COPY && !b.region_))
    return RGN_ERROR;
  // Working on a copy lets either operand be this region and leaves this region unchanged on
  // failure; Adopt frees the old handle only once the result is complete.
  cairo_region_t* result = cairo_region_copy(a.region_);
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  switch (mode) {
  case RGN_AND:
    status = cairo_region_intersect(result, b.region_);
    break;
  case RGN_OR:
    status = cairo_region_union(result, b.region_);
    break;
  case RGN_XOR:
    status = cairo_region_xor(result, b.region_);
    break;
  case RGN_DIFF:
    status = cairo_region_subtract(result, b.region_);
    break;
  case RGN_COPY:
    break;
  default:
    // An unknown mode takes the same exit as a cairo failure, which frees the copy.
    status = CAIRO_STATUS_INVALID_STATUS;
    break;
  }
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_region_destroy(result);
    return RGN_ERROR;
  }
  Adopt(result);
  return Complexity();
}

int CRgn::OffsetRgn(int dx, int dy)
{
  if (!region_)
    return RGN_ERROR;
  cairo_region_translate(region_, dx, dy);
  return Complexity();
}

bool CRgn::IsEmpty() const
{
  return !region_ || cairo_region_is_empty(region_);
}

bool CRgn::PtInRegion(int x, int y) const
{
  return region_ && cairo_region_contains_point(region_, x, y);
}

bool CRgn::RectInRegion(const RECT& rect) const
{
  if (!region_)
    return false;
  const cairo_rectangle_int_t r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                                std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top)};
  // A partial overlap counts as a hit; a rectangle without area never does.
  return r.width > 0 && r.height > 0 && cairo_region_contains_rectangle(region_, &r) != CAIRO_REGION_OVERLAP_OUT;
}

int CRgn::GetRgnBox(RECT& box) const
{
  // Cleared first, so both an invalid and an empty region leave a zero box.
  box = {};
  if (!region_)
    return RGN_ERROR;
  if (!cairo_region_is_empty(region_)) {
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region_, &extents);
    box = {extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
  }
  return Complexity();
}

bool CRgn::EqualRgn(const CRgn& other) const
{
  // An invalid region equals nothing, not even another invalid one.
  return region_ && other.region_ && cairo_region_equal(region_, other.region_);
}

std::vector<RECT> CRgn::Rects() const
{
  std::vector<RECT> rects;
  if (!region_)
    return rects;
  const int count = cairo_region_num_rectangles(region_);
  rects.reserve(count);
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region_, i, &r);
    rects.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
  }
  return rects;
}

int CRgn::Complexity() const
{
  if (!region_)
    return RGN_ERROR;
  const int count = cairo_region_num_rectangles(region_);
  // The count is of cairo's rectangles, so an L shape, which needs two, is already complex.
  return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
}
