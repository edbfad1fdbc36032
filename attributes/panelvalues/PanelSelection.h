#pragma once
// What the attribute panel's read-only queries work on: the drawing of the selection, one path per
// selected shape, the shapes those paths resolve to in selection order, and how lengths are shown.

#include "afx/WinTypes.h"

#include <vector>

class kDrawing;
class kMultShapePath;
class kShape;

struct PanelSelection {
  kDrawing& drawing;
  const kMultShapePath& paths;
  const std::vector<kShape*>& shapes;
  // [WorldSettings] UnitType was 1 when the panel was built.
  bool metric = false;
  // The drawing window's zoom of font heights; 1 when the window draws at its own size.
  double scaleFactor = 1.0;
};

// A common value: the first selected shape's value and whether every later shape has the same one.
template <typename T>
struct CommonValue {
  T value{};
  bool equal = false;
};
