#pragma once
// The drawing-context operations that geometry draws through. The shape subsystem's drawing
// context implements them; tests use a recording fake. World coordinates are logical units
// (y up); device coordinates are pixels (y down).

#include "afx/WinRecords.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class cfCirc;
class cfEllip;
class olArc;

class DrawContext {
public:
  virtual ~DrawContext() = default;

  // World (logical) units covered by one device pixel at the current mapping.
  virtual double Qry_WorldUnitsPerPixel() const = 0;
  // The current pen's line pattern: 0 solid, 1 to 4 the standard dashes, above 4 drawn patterns.
  virtual std::uint16_t Qry_LinePattern() const = 0;

  virtual void MoveTo(const SPoint& p) = 0;
  virtual void LineTo(const SPoint& p) = 0;
  virtual void Rectangle(const SRect& r) = 0;
  virtual void RoundRect(const SRect& r, int cornerDiameter) = 0;
  // The ellipse inscribed in the rectangle.
  virtual void EllipseInRect(const SRect& r) = 0;
  virtual void Circle(const cfCirc& circle) = 0;
  virtual void Ellipse(const cfEllip& ellipse) = 0;
  // The arc by the device's own arc when the device may draw it, else traced; a straight one as a
  // line.
  virtual void Arc(const olArc& arc) = 0;
  // The arcs joined end to start: each as by Arc while the device may draw every curved one, else
  // all traced as one polyline, so that a line pattern runs on across the joins.
  virtual void PolyArc(const std::vector<std::unique_ptr<olArc>>& arcs) = 0;
  virtual void Polyline(const SPoint* points, std::size_t count) = 0;
  virtual void Polygon(const SPoint* points, std::size_t count) = 0;
  virtual void Polyline(const POINT* devicePoints, std::size_t count) = 0;
  virtual void Polygon(const POINT* devicePoints, std::size_t count) = 0;

  // Saves the pen (style, width, colour) for one RestorePen.
  virtual void SavePen() = 0;
  virtual void RestorePen() = 0;

  virtual POINT WorldToDevice(const SPoint& p) const = 0;
  virtual SPoint DeviceToWorld(const POINT& p) const = 0;
  virtual RECT WorldToDevice(const SRect& r) const = 0;
  virtual SRect DeviceToWorld(const RECT& r) const = 0;

  // Maps the world rectangle into the device rectangle inside the margin (pixels); afterwards
  // Qry_Zoom tells the zoom factor the fit chose.
  virtual void Exec_FitRect(const RECT& device, const SRect& world, int marginPixels) = 0;
  virtual double Qry_Zoom() const = 0;
};

// Whatever has a world extent to print or fit: a drawing answers the extent of its content.
class DrawingExtent {
public:
  virtual ~DrawingExtent() = default;
  virtual SRect Qry_Bounds() const = 0;
};
