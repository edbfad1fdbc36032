#pragma once
// How a figure makes the shape that wraps it. The shape subsystem registers its line shape and its
// closed-figure shape here at start-up; until then figures make no shapes and windows mark no points.

#include "core/seams/module/ServiceSlot.h"
#include "geometry/figures/figure/kFigure.h"

#include <functional>
#include <memory>

class outlineFigure;
class closedFigure;

struct FigureShapeFactory {
  // A new line shape owning the open figure; null when it cannot be made.
  std::function<std::unique_ptr<CObject>(std::unique_ptr<outlineFigure>)> lineShape;
  // A new closed-figure shape owning the closed figure; null when it cannot be made.
  std::function<std::unique_ptr<CObject>(std::unique_ptr<closedFigure>)> closedShape;
  // The same, drawn as a point marker: a cyan outline of profile 0.
  std::function<std::unique_ptr<CObject>(std::unique_ptr<closedFigure>)> pointMarker;
};

inline ServiceSlot<FigureShapeFactory> g_figureShapeFactory;

// The shape that `make` (one of the factory's makers) builds around a clone of the figure; null
// when the maker is not registered, the clone fails or is not a Figure.
template <class Figure, class Maker>
std::unique_ptr<CObject> ShapeAroundClone(const kFigure& figure, const Maker& make)
{
  if (!make)
    return nullptr;
  std::unique_ptr<Figure> clone = DowncastFigure<Figure>(figure.Clone());
  return clone ? make(std::move(clone)) : nullptr;
}
