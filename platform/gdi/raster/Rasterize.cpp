/*
 * Turns polygons into one-row-high rectangles of pixels, and ellipses into polygons that can take
 * the same path. Each row is cut at its centre line: edge crossings are collected, sorted by x and
 * paired into spans by the fill mode.
 */
#include "gdi/raster/Rasterize.h"

#include "gdi/dc/GdiConstants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Crossing {
  double x;
  int winding;
};

}  // namespace

std::vector<RECT> RasterizePolygons(const std::vector<DPolygon>& polygons, int fillMode)
{
  std::vector<RECT> rects;
  double minY = 0;
  double maxY = 0;
  bool any = false;
  for (const DPolygon& polygon : polygons)
    for (const DPoint& p : polygon) {
      // The first point seeds both limits, so the initial zeros never count as an extent.
      minY = any ? std::min(minY, p.y) : p.y;
      maxY = any ? std::max(maxY, p.y) : p.y;
      any = true;
    }
  if (!any)
    return rects;
  // Rows whose centre lies in [minY, maxY): for 0 to 10 this gives rows 0 to 9.
  const int firstRow = static_cast<int>(std::ceil(minY - 0.5));
  const int lastRow = static_cast<int>(std::ceil(maxY - 0.5)) - 1;
  std::vector<Crossing> crossings;
  for (int row = firstRow; row <= lastRow; ++row) {
    const double yc = row + 0.5;
    crossings.clear();
    for (const DPolygon& polygon : polygons) {
      const std::size_t n = polygon.size();
      for (std::size_t i = 0; i < n; ++i) {
        const DPoint& a = polygon[i];
        const DPoint& b = polygon[(i + 1) % n];
        // Half-open in y so a vertex on the scan line counts once.
        if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
          // The test above guarantees that a.y and b.y differ, so the division is never by zero.
          const double x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
          crossings.push_back({x, b.y > a.y ? 1 : -1});
        }
      }
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      // ALTERNATE counts crossings and fills after odd ones; WINDING adds edge directions and
      // fills while the sum is not zero.
      winding += fillMode == WINDING ? crossings[i].winding : 1;
      const bool inside = fillMode == WINDING ? winding != 0 : (winding % 2) != 0;
      if (!inside)
        continue;
      // Pixels whose centre lies in [x0, x1).
      const int left = static_cast<int>(std::ceil(crossings[i].x - 0.5));
      const int right = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5));
      if (right > left) {
        // Spans arrive left to right, so only the last rectangle can adjoin. Under WINDING,
        // crossings at 0, 10, 20 and 30 with sums 1, 2, 1 become one span from 0 to 30.
        if (!rects.empty() && rects.back().top == row && rects.back().right >= left)
          rects.back().right = std::max<LONG>(rects.back().right, right);
        else
          rects.push_back({left, row, right, row + 1});
      }
    }
  }
  return rects;
}

// The vertex count grows with the radii: 20 and 10 give 15 * 4 = 60. Swapped sides yield the same
// ellipse, and the last vertex is not a repeat of the first because the rasterizer closes the
// outline itself.
DPolygon EllipsePolygon(double left, double top, double right, double bottom)
{
  const double cx = (left + right) / 2;
  const double cy = (top + bottom) / 2;
  const double rx = std::abs(right - left) / 2;
  const double ry = std::abs(bottom - top) / 2;
  // A multiple of four, so each quarter starts on a vertex.
  const int steps = std::clamp(static_cast<int>(std::ceil((rx + ry) / 2)) * 4, 16, 4096);
  DPolygon polygon;
  polygon.reserve(steps);
  for (int i = 0; i < steps; ++i) {
    const double angle = 2 * std::numbers::pi * i / steps;
    polygon.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
  }
  return polygon;
}
