// Arcs and chains of arcs in world units: the device's own arc where it draws the curve well,
// traced in ten-pixel steps where it would not (short or flat curves, huge radii, metafiles and
// patterns the context strokes itself).

#include "core/base/MathUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/outline/olArc.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// The pattern whose dash and gap the context strokes itself.
constexpr std::uint16_t kCustomPattern = 5;
// A shorter chord, or a flatter bend, is traced.
constexpr int kShortestDeviceChordPixels = 10;
constexpr double kFlattestDeviceBendPixels = 4.0;
// Ten device pixels of outline between traced points.
constexpr double kArcTracePixels = 10.0;

// Whether the device's mapping mirrors exactly one axis.
bool FlipsOneAxis(const CDC& dc)
{
  POINT axes[3] = {{0, 0}, {1000, 0}, {0, 1000}};
  dc.LPtoDP(axes, 3);
  return (axes[1].x < axes[0].x) != (axes[2].y < axes[0].y);
}

std::int32_t DeviceCoordinateLimit()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetCoordinateLimit() : kGlobals::kDeviceCoordinateLimit;
}
}  // namespace

void SDC::Arc(const olArc& arc)
{
  Exec_Arc(arc);
}

void SDC::PolyArc(const std::vector<std::unique_ptr<olArc>>& arcs)
{
  Exec_PolyArc(arcs);
}

bool SDC::Qry_DeviceDrawsArc(const olArc& arc) const
{
  if (arc.Qry_IsStraight() || m_metafileFlag || m_penPattern == kCustomPattern)
    return false;
  const SPoint start = arc.Qry_Start();
  const SPoint end = arc.Qry_End();
  // The chord's taxicab length, wide: ends at opposite ends of the range overflow 32 bits.
  const std::int64_t taxicab = std::llabs(std::int64_t{end.x} - start.x) + std::llabs(std::int64_t{end.y} - start.y);
  // In pixels, rounded with an exact half toward zero.
  if (RoundToInt(static_cast<double>(taxicab) / m_unitsPerPixel) < kShortestDeviceChordPixels)
    return false;
  if (arc.Qry_Radius() > DeviceCoordinateLimit())
    return false;
  if (m_penPattern != 0 && m_penProfile > m_unitsPerPixel)
    return false;
  // The whole units of the bend, in pixels.
  return std::trunc(arc.Qry_Ordinate()) / m_unitsPerPixel >= kFlattestDeviceBendPixels;
}

BOOL SDC::Exec_Arc(const olArc& arc)
{
  const SPoint start = arc.Qry_Start();
  const SPoint end = arc.Qry_End();
  if (arc.Qry_IsStraight()) {
    MoveTo(start.x, start.y);
    return LineTo(end.x, end.y);
  }
  if (m_output && Qry_DeviceDrawsArc(arc)) {
    const SPoint c = arc.Qry_CenterPoint();
    const std::int32_t r = arc.Qry_Radius();
    // The arc runs counter-clockwise on the device from the first radial point to the second: the
    // start first for type 2. The device takes its direction in logical space, which a mapping
    // flipping one axis (y up) reverses on the device, so there the radial points change places.
    const bool startFirst = (arc.Qry_Type() == olArc::kCounterClockwise) != FlipsOneAxis(*m_output);
    const SPoint& first = startFirst ? start : end;
    const SPoint& second = startFirst ? end : start;
    if (m_output->Arc(c.x - r, c.y + r, c.x + r, c.y - r, first.x, first.y, second.x, second.y))
      return 1;
  }
  SPointArray points;
  arc.Exec_Trace(points, kArcTracePixels * m_unitsPerPixel);
  if (points.GetSize() < 3) {
    MoveTo(start.x, start.y);
    LineTo(end.x, end.y);
    return 1;
  }
  return Exec_Polyline(points.GetData(), static_cast<std::size_t>(points.GetSize()));
}

BOOL SDC::Exec_PolyArc(const std::vector<std::unique_ptr<olArc>>& arcs)
{
  if (arcs.empty())
    return 0;
  const bool eachByItself = std::all_of(
      arcs.begin(), arcs.end(), [this](const auto& arc) { return arc->Qry_IsStraight() || Qry_DeviceDrawsArc(*arc); });
  if (eachByItself) {
    BOOL result = 1;
    for (const auto& arc : arcs)
      result &= Exec_Arc(*arc);
    return result;
  }
  SPointArray points;
  for (const auto& arc : arcs)
    arc->Exec_Trace(points, kArcTracePixels * m_unitsPerPixel);
  if (points.GetSize() <= 1)
    return 0;
  return Exec_Polyline(points.GetData(), static_cast<std::size_t>(points.GetSize()));
}
