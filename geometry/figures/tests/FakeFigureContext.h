#pragma once
// Fakes of the services figures use: a drawing context that records its calls as text and maps
// device = (world / unitsPerPixel + origin) with y turned downwards, a drawing window, and a tracker.

#include <string>
#include <vector>

#include "core/MathUtil.h"
#include "geometry/figures/DrawStyle.h"
#include "geometry/figures/DrawTracker.h"
#include "geometry/figures/FigureDrawContext.h"
#include "geometry/figures/kDrawWndContext.h"

class FakeFigureContext : public FigureDrawContext
{
public:
  std::vector<std::string> calls;
  double unitsPerPixel = 1.0;
  std::uint16_t linePattern = 0;
  POINT origin{0, 0};
  CRgn pathRegion;  // what PathToRegion answers
  std::vector<DrawStyle> appliedStyles;
  int openStates = 0;

  double Qry_WorldUnitsPerPixel() const override { return unitsPerPixel; }
  std::uint16_t Qry_LinePattern() const override { return linePattern; }
  void MoveTo(const SPoint& p) override { calls.push_back("MoveTo " + Text(p)); }
  void LineTo(const SPoint& p) override { calls.push_back("LineTo " + Text(p)); }
  void Rectangle(const SRect& r) override { calls.push_back("Rectangle " + r.Format()); }
  void RoundRect(const SRect& r, int d) override { calls.push_back("RoundRect " + r.Format() + " " + std::to_string(d)); }
  void EllipseInRect(const SRect& r) override { calls.push_back("Ellipse " + r.Format()); }
  void Circle(const cfCirc&) override { calls.push_back("Circle"); }
  void Ellipse(const cfEllip&) override { calls.push_back("EllipseFigure"); }
  void Polyline(const SPoint* p, std::size_t n) override { calls.push_back("Polyline" + Text(p, n)); }
  void Polygon(const SPoint* p, std::size_t n) override { calls.push_back("Polygon" + Text(p, n)); }
  void Polyline(const POINT* p, std::size_t n) override { calls.push_back("DevicePolyline" + Text(p, n)); }
  void Polygon(const POINT* p, std::size_t n) override { calls.push_back("DevicePolygon" + Text(p, n)); }
  void SavePen() override { calls.push_back("SavePen"); }
  void RestorePen() override { calls.push_back("RestorePen"); }
  POINT WorldToDevice(const SPoint& p) const override
  {
    return POINT{origin.x + RoundToInt(p.x / unitsPerPixel), origin.y - RoundToInt(p.y / unitsPerPixel)};
  }
  SPoint DeviceToWorld(const POINT& p) const override
  {
    return SPoint(RoundToInt((p.x - origin.x) * unitsPerPixel), RoundToInt((origin.y - p.y) * unitsPerPixel));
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
  void Exec_FitRect(const RECT&, const SRect&, int) override {}
  double Qry_Zoom() const override { return 1.0; }

  void SelectPen(COLORREF colour, int width, bool inPixels, bool flatEnds) override
  {
    calls.push_back("Pen " + std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
                    std::to_string(GetBValue(colour)) + " " + std::to_string(width) + (inPixels ? "px" : "lu") +
                    (flatEnds ? " flat" : ""));
  }
  void DeviceRectangle(const RECT& r) override { calls.push_back("DeviceRectangle " + Text(r)); }
  void DeviceEllipse(const RECT& r) override { calls.push_back("DeviceEllipse " + Text(r)); }
  void DeviceLine(const POINT& a, const POINT& b) override { calls.push_back("DeviceLine " + Text(a) + " " + Text(b)); }
  bool BeginPath() override
  {
    calls.push_back("BeginPath");
    return true;
  }
  bool EndPath() override
  {
    calls.push_back("EndPath");
    return true;
  }
  CRgn PathToRegion() override
  {
    calls.push_back("PathToRegion");
    return pathRegion;
  }
  int SaveState() override
  {
    calls.push_back("SaveState");
    return ++openStates;
  }
  void RestoreState(int token) override
  {
    calls.push_back("RestoreState " + std::to_string(token));
    --openStates;
  }
  void ApplyStyle(const DrawStyle& style) override
  {
    calls.push_back("ApplyStyle");
    appliedStyles.push_back(style);
  }

  static std::string Text(const SPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  static std::string Text(const POINT& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  static std::string Text(const RECT& r)
  {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  }
  template <class P>
  static std::string Text(const P* points, std::size_t count)
  {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
      text += " " + Text(points[i]);
    return text;
  }
};

class FakeWindow : public kDrawWndContext
{
public:
  FakeFigureContext dc;
  int captures = 0;
  int releases = 0;

  FigureDrawContext& Qry_DC() override { return dc; }
  void CaptureMouse() override { ++captures; }
  void ReleaseMouse() override { ++releases; }
};

class FakeTracker : public DrawTracker
{
public:
  SPoint start;
  SPoint current;
  bool active = false;
  bool wantsSnap = false;
  bool constrain = false;

  SPoint Qry_Start() const override { return start; }
  SPoint Qry_Current() const override { return current; }
  bool Qry_IsActive() const override { return active; }
  void Start(const SPoint& p) override
  {
    start = current = p;
    active = true;
  }
  void SetStart(const SPoint& p) override { start = p; }
  void SetCurrent(const SPoint& p) override { current = p; }
  bool Qry_WantsSnap() const override { return wantsSnap; }
  bool Qry_Constrain() const override { return constrain; }
};
