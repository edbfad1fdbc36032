#pragma once
// How the closed figures make the kinds they convert into. The rectangle and ellipse kinds register
// their makers here (RegisterClosedFigureKinds), the polygon kind its own; until a maker is
// registered, the conversions that need it give null.

#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>

class closedFigure;
class kRect;
class olPolyArc;
class SPointArray;

struct ClosedFigureMakers {
  // A rectangle figure with the rotated rectangle's centre, size and rotation; null on failure.
  std::function<std::unique_ptr<closedFigure>(const kRect&)> rect;
  // An ellipse figure whose axes are the rotated rectangle's width and height, with its centre
  // and rotation; null on failure.
  std::function<std::unique_ptr<closedFigure>(const kRect&)> ellipse;
  // A polygon whose sides join the points in order and close back to the first; null on failure.
  std::function<std::unique_ptr<closedFigure>(const SPointArray&)> polygon;
  // A polygon whose sides are copies of the path's parts (curved parts stay curved), closed back
  // to the path's start; null on failure.
  std::function<std::unique_ptr<closedFigure>(const olPolyArc&)> polygonFromPath;
};

// The polygon through the points, from the registered polygon maker; null while no polygon kind is
// registered. Every conversion of the rectangle and round kinds that yields a polygon goes through
// here.
std::unique_ptr<closedFigure> MakePolygonThrough(const SPointArray& points);
// The polygon along the path, from the registered polygon kind; null while none is registered.
std::unique_ptr<closedFigure> MakePolygonAlong(const olPolyArc& path);

inline ServiceSlot<ClosedFigureMakers> g_closedFigureMakers;
