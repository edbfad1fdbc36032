#pragma once
// How the closed figures make the kinds they convert into. The rectangle and ellipse kinds register
// their makers here (RegisterClosedFigureKinds), the polygon kind its own, each in a slot of its own;
// until a maker is registered, the conversions that need it give null.

#include <functional>
#include <memory>

class closedFigure;
class kRect;
class olPolyArc;
class SPointArray;

// The rectangle and ellipse kinds' makers.
struct RectEllipseMakers {
  // A rectangle figure with the rotated rectangle's centre, size and rotation; null on failure.
  std::function<std::unique_ptr<closedFigure>(const kRect&)> rect;
  // An ellipse figure whose axes are the rotated rectangle's width and height, with its centre
  // and rotation; null on failure.
  std::function<std::unique_ptr<closedFigure>(const kRect&)> ellipse;
};

// The polygon kind's makers.
struct PolygonMakers {
  // A polygon whose sides join the points in order and close back to the first; null on failure.
  std::function<std::unique_ptr<closedFigure>(const SPointArray&)> polygon;
  // A polygon whose sides are copies of the path's parts (curved parts stay curved), closed back
  // to the path's start; null on failure.
  std::function<std::unique_ptr<closedFigure>(const olPolyArc&)> polygonFromPath;
};

// Install the makers and return the ones they replace.
RectEllipseMakers SetRectEllipseMakers(RectEllipseMakers makers);
PolygonMakers SetPolygonMakers(PolygonMakers makers);
// The installed makers; empty while none are.
RectEllipseMakers GetRectEllipseMakers();
PolygonMakers GetPolygonMakers();

// The rectangle and the ellipse of the rotated rectangle from the registered kinds; null while none
// is registered.
std::unique_ptr<closedFigure> MakeRectFigure(const kRect& rect);
std::unique_ptr<closedFigure> MakeEllipseFigure(const kRect& rect);
// The polygon through the points, from the registered polygon maker; null while no polygon kind is
// registered. Every conversion of the rectangle and round kinds that yields a polygon goes through
// here.
std::unique_ptr<closedFigure> MakePolygonThrough(const SPointArray& points);
// The polygon along the path, from the registered polygon kind; null while none is registered.
std::unique_ptr<closedFigure> MakePolygonAlong(const olPolyArc& path);
