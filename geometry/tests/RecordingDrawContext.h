#pragma once
// A drawing context that records every drawing call as a line of text and maps world to device
// as device = world / unitsPerPixel with y turned downwards.

#include <string>
#include <vector>

#include "geometry/DrawContext.h"

class RecordingDrawContext : public DrawContext
{
public:
  std::vector<std::string> calls;
  double unitsPerPixel = 1.0;
  double zoom = 1.0;
  std::uint16_t linePattern = 0;
  RECT fittedDevice{};
  SRect fittedWorld;
  int fittedMargin = -1;

  double Qry_WorldUnitsPerPixel() const override { return unitsPerPixel; }
  std::uint16_t Qry_LinePattern() const override { return linePattern; }
  void MoveTo(const SPoint& p) override { calls.push_back("MoveTo " + Text(p)); }
  void LineTo(const SPoint& p) override { calls.push_back("LineTo " + Text(p)); }
  void Rectangle(const SRect& r) override { calls.push_back("Rectangle " + r.Format()); }
  void RoundRect(const SRect& r, int d) override { calls.push_back("RoundRect " + r.Format() + " " + std::to_string(d)); }
  void EllipseInRect(const SRect& r) override { calls.push_back("Ellipse " + r.Format()); }
  void Circle(const cfCirc&) override { calls.push_back("Circle"); }
  void Ellipse(const cfEllip&) override { calls.push_back("EllipseFigure"); }
  void Polyline(const SPoint* points, std::size_t count) override { calls.push_back("Polyline" + Text(points, count)); }
  void Polygon(const SPoint* points, std::size_t count) override { calls.push_back("Polygon" + Text(points, count)); }
  void Polyline(const POINT* points, std::size_t count) override { calls.push_back("DevicePolyline " + std::to_string(count) + (points ? "" : " null")); }
  void Polygon(const POINT* points, std::size_t count) override { calls.push_back("DevicePolygon " + std::to_string(count) + (points ? "" : " null")); }
  void SavePen() override { calls.push_back("SavePen"); }
  void RestorePen() override { calls.push_back("RestorePen"); }
  POINT WorldToDevice(const SPoint& p) const override
  {
    return POINT{static_cast<LONG>(p.x / unitsPerPixel), static_cast<LONG>(-p.y / unitsPerPixel)};
  }
  SPoint DeviceToWorld(const POINT& p) const override
  {
    return SPoint(static_cast<std::int32_t>(p.x * unitsPerPixel), static_cast<std::int32_t>(-p.y * unitsPerPixel));
  }
  RECT WorldToDevice(const SRect& r) const override
  {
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

private:
  static std::string Text(const SPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  static std::string Text(const SPoint* points, std::size_t count)
  {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
      text += " " + Text(points[i]);
    return text;
  }
};
