#pragma once
// Turns polygons with real-valued device coordinates into the pixel rectangles they cover: a pixel is
// inside when its centre is, by the even-odd (ALTERNATE) or non-zero (WINDING) rule. This is how
// polygon, elliptic and path regions get their exact pixels.

#include "afx/WinRecords.h"

#include <vector>

struct DPoint {
  double x = 0;
  double y = 0;
};

using DPolygon = std::vector<DPoint>;

// One rectangle per run of covered pixels in each row, rows top to bottom.
std::vector<RECT> RasterizePolygons(const std::vector<DPolygon>& polygons, int fillMode);

// The polygon tracing an axis-aligned ellipse inscribed in [left,right) x [top,bottom), as region
// code and path flattening use it.
DPolygon EllipsePolygon(double left, double top, double right, double bottom);
