#pragma once
// How the closed-figure base makes the rectangle and ellipse figures its conversions return. The
// rectangle and ellipse kinds register their makers here; until then those conversions give null.

#include <functional>
#include <memory>

#include "core/ServiceSlot.h"

class closedFigure;
class kRect;

struct ClosedFigureMakers
{
  // A rectangle figure with the rotated rectangle's centre, size and rotation; null on failure.
  std::function<std::unique_ptr<closedFigure>(const kRect&)> rect;
  // An ellipse figure whose axes are the rotated rectangle's width and height, with its centre
  // and rotation; null on failure.
  std::function<std::unique_ptr<closedFigure>(const kRect&)> ellipse;
};

inline ServiceSlot<ClosedFigureMakers> g_closedFigureMakers;
