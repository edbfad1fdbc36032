#pragma once
// The ellipses of a rotated rectangle, and the registration of the rectangle and ellipse kinds as
// the makers the closed-figure conversions use.

#include <memory>

class cfEllip;
class kRect;

// The ellipse inscribed in the rectangle: same centre, axes along its width and height, same
// rotation.
std::unique_ptr<cfEllip> EllipseInside(const kRect& rect);
// The ellipse through the four corners (same centre and rotation, the long axis along the longer
// side); null when the rectangle is empty or an axis rounds below 1.
std::unique_ptr<cfEllip> CircumscribedEllipse(const kRect& rect);

// Registers cfRect and cfEllip as the rectangle and ellipse makers of the closed-figure
// conversions, and cfPolyg as the polygon kind unless a polygon maker is registered already.
// Called once at start-up.
void RegisterClosedFigureKinds();
