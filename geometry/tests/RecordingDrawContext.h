/*
 * Stands in for a real drawing surface in tests: drawing calls become strings in the recorder's
 * list, in call order, which a test then compares. The public fields are the inputs a test sets
 * before use, and the query and mapping methods answer from them. The fitted fields are outputs,
 * filled when a fit is requested. Fitting does not change the scale or origin, so later mappings
 * still use the values the test set.
 */
#pragma once
// A drawing context that records every drawing call as a line of text (the shared call recorder) and
// maps device = world / unitsPerPixel + origin (rounded) with y turned downwards. The figure tests
// derive their context from the same recorder over the figures' wider interface.

#include "core/base/MathUtil.h"
#include "geometry/DrawContext.h"
#include "tests/support/CallRecorder.h"

#include <string>
#include <vector>

// CallRecorder does not depend on Base, so its members such as calls can be used below without
// this->.
template <class Base>
class RecordingDrawContextOf : public Base, public CallRecorder {
public:
  // Must not be 0, because WorldToDevice divides by it.
  double unitsPerPixel = 1.0;
  double zoom = 1.0;
  std::uint16_t linePattern = 0;
  POINT origin{0, 0};
  RECT fittedDevice{};
  SRect fittedWorld;
  // -1 until Exec_FitRect runs, which tells a margin of 0 from no fit at all.
  int fittedMargin = -1;

  double Qry_WorldUnitsPerPixel() const override { return unitsPerPixel; }
  std::uint16_t Qry_LinePattern() const override { return linePattern; }
  void MoveTo(const SPoint& p) override { calls.push_back("MoveTo " + Text(p)); }
  void LineTo(const SPoint& p) override { calls.push_back("LineTo " + Text(p)); }
  void Rectangle(const SRect& r) override { calls.push_back("Rectangle " + r.Format()); }
  void RoundRect(const SRect& r, int d) override
  {
    calls.push_back("RoundRect " + r.Format() + " " + std::to_string(d));
  }
  void EllipseInRect(const SRect& r) override { calls.push_back("Ellipse " + r.Format()); }
  // Figures passed as objects are recorded by name only, so a test cannot see their geometry here.
  void Circle(const cfCirc&) override { calls.push_back("Circle"); }
  void Ellipse(const cfEllip&) override { calls.push_back("EllipseFigure"); }
  void Arc(const olArc&) override { calls.push_back("Arc"); }
  void PolyArc(const std::vector<std::unique_ptr<olArc>>& arcs) override
  {
    calls.push_back("PolyArc " + std::to_string(arcs.size()));
  }
  // No space after the name: Text puts one before each point, giving "Polyline 0,0 5,5".
  void Polyline(const SPoint* p, std::size_t n) override { calls.push_back("Polyline" + Text(p, n)); }
  void Polygon(const SPoint* p, std::size_t n) override { calls.push_back("Polygon" + Text(p, n)); }
  // The separate name shows that device points, not world points, were passed.
  void Polyline(const POINT* p, std::size_t n) override { calls.push_back("DevicePolyline" + Text(p, n)); }
  void Polygon(const POINT* p, std::size_t n) override { calls.push_back("DevicePolygon" + Text(p, n)); }
  void SavePen() override { calls.push_back("SavePen"); }
  void RestorePen() override { calls.push_back("RestorePen"); }
  POINT WorldToDevice(const SPoint& p) const override
  {
    // With 2 units per pixel and origin (100, 100), world (10, 20) maps to (105, 90).
    return POINT{origin.x + RoundToInt(p.x / unitsPerPixel), origin.y - RoundToInt(p.y / unitsPerPixel)};
  }
  SPoint DeviceToWorld(const POINT& p) const override
  {
    // Inverts WorldToDevice only up to rounding: at 4 units per pixel, world x = 5 becomes pixel 1
    // and returns as 4.
    return SPoint(RoundToInt((p.x - origin.x) * unitsPerPixel), RoundToInt((origin.y - p.y) * unitsPerPixel));
  }
  RECT WorldToDevice(const SRect& r) const override
  {
    // Maps two opposite corners without sorting them. The y flip puts a larger world top at the
    // smaller device y, as a RECT expects.
    const POINT a = WorldToDevice(SPoint(r.left, r.top));
    const POINT b = WorldToDevice(SPoint(r.right, r.bottom));
    return RECT{a.x, a.y, b.x, b.y};
  }
  SRect DeviceToWorld(const RECT& r) const override
  {
    return SRect::FromPoints(DeviceToWorld(POINT{r.left, r.top}), DeviceToWorld(POINT{r.right, r.bottom}));
  }
  void Exec_FitRect(const RECT& device, const SRect& world, int marginPixels) override
  {
    calls.push_back("FitRect " + world.Format() + " " + std::to_string(marginPixels));
    fittedDevice = device;
    fittedWorld = world;
    fittedMargin = marginPixels;
  }
  double Qry_Zoom() const override { return zoom; }

  using CallRecorder::Text;
  // Declaring Text here would hide the recorder's overloads, hence the using-declaration above.
  static std::string Text(const SPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  template <class P>
  static std::string Text(const P* points, std::size_t count)
  {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
      text += " " + Text(points[i]);
    return text;
  }
};

using RecordingDrawContext = RecordingDrawContextOf<DrawContext>;
