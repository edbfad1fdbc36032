#pragma once
// A region: a set of device pixels kept as rectangles, made from rectangles, ellipses, polygons or a
// path and combined with AND, OR, XOR, DIFF and COPY. Regions are in device coordinates when they
// clip. A value: copies are independent.

#include "afx/WinRecords.h"
#include "gdi/dc/CairoFwd.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/raster/Rasterize.h"

#include <span>
#include <vector>

class CRgn {
public:
  CRgn() = default;
  ~CRgn();
  CRgn(const CRgn& other);
  CRgn(CRgn&& other) noexcept;
  CRgn& operator=(CRgn other) noexcept;

  // Right and bottom edges are excluded; an inverted rectangle is normalised.
  bool CreateRectRgn(int left, int top, int right, int bottom);
  bool CreateRectRgnIndirect(const RECT& rect) { return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom); }
  bool CreateEllipticRgn(int left, int top, int right, int bottom);
  bool CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  // Fails with fewer than three points.
  bool CreatePolygonRgn(std::span<const POINT> points, int fillMode);
  // Fails when the counts ask for more points than given or a polygon has fewer than three.
  bool CreatePolyPolygonRgn(std::span<const POINT> points, std::span<const int> counts, int fillMode);
  bool CreateFromPolygons(const std::vector<DPolygon>& polygons, int fillMode);
  bool CreateFromRects(std::span<const RECT> rects);

  // Sets this region to a op b (a alone for RGN_COPY); returns NULLREGION, SIMPLEREGION,
  // COMPLEXREGION, or RGN_ERROR for an invalid operand or mode. Either operand may be this region.
  int CombineRgn(const CRgn& a, const CRgn& b, int mode);
  int CopyRgn(const CRgn& source) { return CombineRgn(source, source, RGN_COPY); }
  int OffsetRgn(int dx, int dy);

  bool IsValid() const { return region_ != nullptr; }
  bool IsEmpty() const;
  bool PtInRegion(int x, int y) const;
  // True when any pixel of the rectangle is in the region.
  bool RectInRegion(const RECT& rect) const;
  // Fills the bounding box (empty for an empty region) and returns the region's complexity.
  int GetRgnBox(RECT& box) const;
  bool EqualRgn(const CRgn& other) const;
  std::vector<RECT> Rects() const;
  int Complexity() const;

  cairo_region_t* Handle() const { return region_; }

private:
  void Adopt(cairo_region_t* region);

  cairo_region_t* region_ = nullptr;
};
