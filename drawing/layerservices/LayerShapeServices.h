#pragma once
// What a layer asks of the shapes of later subsystems: the points along a line shape, the base point
// of a station line and the evidence link, target and corners of a link symbol. The subsystems of
// those shapes install these at start-up; without them a line shape is tested like any other member,
// a station line's base is its origin and no link symbol yields a link, a target or corners.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class kEvidLink;
class kShape;

struct LayerShapeServices {
  // The point at the fraction (0 to 1) of the line shape's length along its line figure.
  std::function<SPoint(const kShape& line, double fraction)> linePointAt;
  // The point a station line measures from.
  std::function<SPoint(const kShape& stationLine)> stationLineBase;
  // The evidence link of a link symbol for the drawing index and the layer's identifier; null for a
  // link symbol of another kind or with an empty target.
  std::function<std::unique_ptr<kEvidLink>(const kShape& linkSymbol, int drawingIndex, DWORD layerId)> evidLink;
  // The link target text of a link symbol of any kind; empty when it links to nothing.
  std::function<std::string(const kShape& linkSymbol)> linkTarget;
  // The corners of a link symbol's rectangle, which may be turned, in the symbol's corner order: 0
  // (left, top), 1 (left, bottom), 2 (right, bottom), 3 (right, top) before turning.
  std::function<std::array<SPoint, 4>(const kShape& linkSymbol)> linkCorners;
};

// Installs the services and returns the ones they replace.
LayerShapeServices SetLayerShapeServices(LayerShapeServices services);
LayerShapeServices GetLayerShapeServices();
