#pragma once
// How a figure makes the shape that wraps it. The line shapes install their maker here at start-up,
// and the closed-figure shape its own, each in any order; until then figures make no shapes and
// windows mark no points.

#include "geometry/figures/figure/kFigure.h"

#include <functional>
#include <memory>

class outlineFigure;
class closedFigure;

// A new line shape owning the open figure; null when it cannot be made.
using LineShapeMaker = std::function<std::unique_ptr<CObject>(std::unique_ptr<outlineFigure>)>;

struct ClosedShapeMakers {
  // A new closed-figure shape owning the closed figure; null when it cannot be made.
  std::function<std::unique_ptr<CObject>(std::unique_ptr<closedFigure>)> closedShape;
  // The same, drawn as a point marker: a cyan outline of profile 0.
  std::function<std::unique_ptr<CObject>(std::unique_ptr<closedFigure>)> pointMarker;
};

// Each installs its makers and returns the ones they replace; each Get reads what is installed.
LineShapeMaker InstallLineShapeMaker(LineShapeMaker maker);
LineShapeMaker GetLineShapeMaker();
ClosedShapeMakers InstallClosedShapeMakers(ClosedShapeMakers makers);
ClosedShapeMakers GetClosedShapeMakers();

// The installed makers' shapes; null while the maker is not installed.
std::unique_ptr<CObject> MakeLineShapeOf(std::unique_ptr<outlineFigure> figure);
std::unique_ptr<CObject> MakePointMarker(std::unique_ptr<closedFigure> figure);

// The shape that `make` (one of the makers) builds around a clone of the figure; null when the
// maker is not installed, the clone fails or is not a Figure.
template <class Figure, class Maker>
std::unique_ptr<CObject> ShapeAroundClone(const kFigure& figure, const Maker& make)
{
  if (!make)
    return nullptr;
  std::unique_ptr<Figure> clone = DowncastFigure<Figure>(figure.Clone());
  return clone ? make(std::move(clone)) : nullptr;
}
