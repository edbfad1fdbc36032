/*
 * Converts between world units and device pixels and keeps the device mapping, the zoom and the
 * units per pixel in step. The conversions read m_mapping, a copy of the attribute device's
 * mapping, so a change on the device counts for them only after Exec_UpdateMapping has read it
 * back. Exec_SetMappingAt turns a device rectangle, a centre and m_zoom into a mapping. The
 * fitting methods first map at zoom 1, measure what is shown, derive the final zoom from that and
 * map again.
 */
#include "core/base/MathUtil.h"
#include "core/display/DisplayQueries.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/DivisorCheck.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The divisor messages name this source and these places.
constexpr const char* kSdcSource = "Sdc";
constexpr int kAtFitWidth = 1332;
constexpr int kAtFitHeight = 1333;
constexpr int kAtFitWidthOnly = 1397;

constexpr double kLargestZoom = 1000000.0;
constexpr int kSmallestFitPixels = 10;
constexpr int kFitWidthMargin = 3;
constexpr double kTwipsPerInch = 1440.0;

// A zoom above the largest counts as 1.
double SaneZoom(double zoom)
{
  return zoom > kLargestZoom ? 1.0 : zoom;
}

// 1 / ((worldSize - shownSize) / shownSize + 1), which is shownSize / worldSize: the zoom that
// shows worldSize in the room that shows shownSize at zoom 1. Infinite for a world size of 0, so the
// other axis decides; `shownSize` is not 0.
double FitZoom(double worldSize, double shownSize)
{
  // With worldSize 2000 and shownSize 1000 this is 1000 / 1000 + 1 = 2, so the zoom is 0.5.
  const double denominator = (worldSize - shownSize) / shownSize + 1.0;
  return denominator == 0.0 ? std::numeric_limits<double>::infinity() : 1.0 / denominator;
}

// (value - from) x to / over + onto, to the nearest integer with an exact half toward zero; 0 when
// `over` is 0.
int MapCoordinate(int value, int from, int to, int over, int onto)
{
  if (over == 0)
    return 0;
  // In double, because the product of two coordinates can overflow an int. Value 300, from 100, to
  // 1, over 15 and onto 5 give 200 / 15 = 13.33, rounded to 13, and 18 with the origin added.
  const double scaled = (static_cast<double>(value) - from) * to / over;
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{RoundToInt(scaled)} + onto, INT32_MIN, INT32_MAX));
}
}  // namespace

// Without an attribute device the stored mapping stays, and only the units per pixel are derived
// from it again. m_zoom follows the extents the device really holds, so it can differ slightly
// from the zoom that was asked for.
void SDC::Exec_UpdateMapping()
{
  if (m_attrib) {
    m_mapping.mode = m_attrib->GetMapMode();
    m_mapping.windowExt = m_attrib->GetWindowExt();
    m_mapping.viewportExt = m_attrib->GetViewportExt();
    m_mapping.windowOrg = SPoint(m_attrib->GetWindowOrg());
    m_mapping.viewportOrg = SPoint(m_attrib->GetViewportOrg());
  }
  const SIZE window = m_mapping.windowExt;
  const SIZE viewport = m_mapping.viewportExt;
  m_unitsPerPixel = viewport.cx == 0 ? 1.0 : static_cast<double>(window.cx) / viewport.cx;
  // Extents below 2, negative ones included, leave m_zoom as it was.
  if (!m_attrib || window.cx < 2 || viewport.cx < 2)
    return;
  const int dpi = m_attrib->GetDeviceCaps(LOGPIXELSX);
  if (dpi <= 0)
    return;
  // Screen inches shown per drawing inch mapped.
  const double screenInches = static_cast<double>(viewport.cx) / dpi;
  // With 96 pixels at 96 dpi the screen shows 1 inch; a window extent worth 2880 twips is 2
  // drawing inches, so the zoom is 0.5.
  const double drawingInches = m_scale.LogicalToTwips(window.cx) / kTwipsPerInch;
  if (drawingInches > 0)
    m_zoom = screenInches / drawingInches;
}

int SDC::Qry_WorldToDeviceX(int x) const
{
  const Mapping& m = m_mapping;
  return MapCoordinate(x, m.windowOrg.x, m.viewportExt.cx, m.windowExt.cx, m.viewportOrg.x);
}

int SDC::Qry_WorldToDeviceY(int y) const
{
  const Mapping& m = m_mapping;
  return MapCoordinate(y, m.windowOrg.y, m.viewportExt.cy, m.windowExt.cy, m.viewportOrg.y);
}

// The same formula with window and viewport exchanged, so it undoes Qry_WorldToDeviceX up to
// rounding.
int SDC::Qry_DeviceToWorldX(int x) const
{
  const Mapping& m = m_mapping;
  return MapCoordinate(x, m.viewportOrg.x, m.windowExt.cx, m.viewportExt.cx, m.windowOrg.x);
}

int SDC::Qry_DeviceToWorldY(int y) const
{
  const Mapping& m = m_mapping;
  return MapCoordinate(y, m.viewportOrg.y, m.windowExt.cy, m.viewportExt.cy, m.windowOrg.y);
}

// A non-const point or rectangle picks the overload that converts in place; a const one picks the
// overload that returns a POINT or RECT.
void SDC::WorldToDevice(SPoint& p) const
{
  p = SPoint(Qry_WorldToDeviceX(p.x), Qry_WorldToDeviceY(p.y));
}

void SDC::WorldToDevice(SRect& r) const
{
  r = SRect(Qry_WorldToDeviceX(r.left), Qry_WorldToDeviceY(r.top), Qry_WorldToDeviceX(r.right),
            Qry_WorldToDeviceY(r.bottom));
}

void SDC::DeviceToWorld(SPoint& p) const
{
  p = SPoint(Qry_DeviceToWorldX(p.x), Qry_DeviceToWorldY(p.y));
}

void SDC::DeviceToWorld(SRect& r) const
{
  r = SRect(Qry_DeviceToWorldX(r.left), Qry_DeviceToWorldY(r.top), Qry_DeviceToWorldX(r.right),
            Qry_DeviceToWorldY(r.bottom));
}

POINT SDC::WorldToDevice(const SPoint& p) const
{
  return {Qry_WorldToDeviceX(p.x), Qry_WorldToDeviceY(p.y)};
}

SPoint SDC::DeviceToWorld(const POINT& p) const
{
  return SPoint(Qry_DeviceToWorldX(p.x), Qry_DeviceToWorldY(p.y));
}

RECT SDC::WorldToDevice(const SRect& r) const
{
  return {Qry_WorldToDeviceX(r.left), Qry_WorldToDeviceY(r.top), Qry_WorldToDeviceX(r.right),
          Qry_WorldToDeviceY(r.bottom)};
}

SRect SDC::DeviceToWorld(const RECT& r) const
{
  return SRect(Qry_DeviceToWorldX(r.left), Qry_DeviceToWorldY(r.top), Qry_DeviceToWorldX(r.right),
               Qry_DeviceToWorldY(r.bottom));
}

// The pixel and centimetre branches have a fixed scale and use neither `centre` nor m_zoom; the
// last branch shows `centre` in the middle of `device` at m_zoom. A page or world unit of 0
// changes nothing.
void SDC::Exec_SetMappingAt(const RECT& device, const SPoint& centre)
{
  const std::int32_t pageUnit = m_scale.Qry_PageUnit();
  const std::int32_t worldUnit = m_scale.Qry_WorldUnit();
  if (pageUnit == 0 || worldUnit == 0)
    return;
  const int w = device.right - device.left;
  const int h = device.bottom - device.top;
  if (pageUnit == kDgmScale::kPagePixel || worldUnit == kDgmScale::kPixel) {
    // One world unit is one pixel, y turned up, the world origin at the device origin.
    ForEachDC([&](CDC& dc) {
      // In isotropic mode the window extent goes in before the viewport extent, because the device
      // fits the viewport to the window's proportions when the viewport extent is set.
      dc.SetMapMode(MM_ISOTROPIC);
      dc.SetWindowExt(w, h);
      dc.SetViewportExt(w, device.top - device.bottom);
      dc.SetWindowOrg(0, 0);
      dc.SetViewportOrg(0, 0);
    });
  } else if (pageUnit == kDgmScale::kPageCentimetre && worldUnit == kDgmScale::kCentimetre) {
    ForEachDC([&](CDC& dc) {
      dc.SetMapMode(MM_HIMETRIC);
      dc.SetWindowOrg(0, 0);
      dc.SetViewportOrg(0, 0);
    });
  } else if (m_attrib) {
    const int dpiX = m_attrib->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = m_attrib->GetDeviceCaps(LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0)
      return;
    // The rectangle's size in twips, truncated; then in logical units at the zoom, truncated.
    const int twipsX = TruncateToInt(static_cast<double>(w) / dpiX * kTwipsPerInch);
    const int twipsY = TruncateToInt(static_cast<double>(h) / dpiY * kTwipsPerInch);
    // A larger zoom makes the window cover less of the world: 800 pixels at 96 dpi are 12000
    // twips, and at zoom 2 the window takes half their logical size.
    const int windowX = TruncateToInt(m_scale.TwipsToLogical(twipsX) / m_zoom);
    const int windowY = TruncateToInt(m_scale.TwipsToLogical(twipsY) / m_zoom);
    ForEachDC([&](CDC& dc) {
      dc.SetMapMode(MM_ISOTROPIC);
      dc.SetWindowExt(windowX, windowY);
      // Top minus bottom is the negative height, which makes world y grow upward on the device.
      dc.SetViewportExt(w, device.top - device.bottom);
      dc.SetViewportOrg(device.left + w / 2, device.top + h / 2);
      dc.SetWindowOrg(centre.x, centre.y);
    });
  }
  // The device adjusts isotropic extents; the copy holds what it uses.
  Exec_UpdateMapping();
}

void SDC::Exec_SetMappingAtZoom(const RECT& device, double zoom, const SPoint& centre)
{
  m_zoom = SaneZoom(zoom);
  Exec_SetMappingAt(device, centre);
}

// Keeps at least 10 pixels each way, so that a fit has something to measure. A width of 12 with
// margin 3 leaves 6, so the right edge moves to device.left + 13.
RECT SDC::InsetDevice(const RECT& device, int margin)
{
  RECT inset{device.left + margin, device.top + margin, device.right - margin, device.bottom - margin};
  if (inset.right - inset.left < kSmallestFitPixels)
    inset.right = inset.left + kSmallestFitPixels;
  if (inset.bottom - inset.top < kSmallestFitPixels)
    inset.bottom = inset.top + kSmallestFitPixels;
  return inset;
}

void SDC::RestoreMappingFrom(const Mapping& mapping, double zoom)
{
  // The zoom comes last, because Exec_SetMapping ends in Exec_UpdateMapping, which can overwrite
  // m_zoom.
  Exec_SetMapping(mapping);
  m_zoom = zoom;
}

// A rectangle with one empty side, such as a horizontal line, is fitted by its other side. If no
// zoom can be derived, the former mapping and zoom are restored, since the trial at zoom 1 has
// already replaced them.
void SDC::Exec_FitRect(const RECT& device, const SRect& world, int marginPixels)
{
  if (world.Width() <= 0 && world.Height() <= 0)
    return;
  const Mapping previous = m_mapping;
  const double previousZoom = m_zoom;
  const SPoint centre = world.Qry_Center();
  m_zoom = 1.0;
  Exec_SetMappingAt(device, centre);

  // The inset device rectangle's world size at zoom 1.
  const SRect shown = DeviceToWorld(InsetDevice(device, static_cast<std::int16_t>(marginPixels)));
  const double shownWidth = shown.Width();
  const double shownHeight = shown.Height();
  const bool widthDivides = Divisible(shownWidth, kSdcSource, kAtFitWidth);
  const bool heightDivides = Divisible(shownHeight, kSdcSource, kAtFitHeight);
  if (!widthDivides || !heightDivides) {
    RestoreMappingFrom(previous, previousZoom);
    return;
  }
  const double zoom = std::min(FitZoom(world.Width(), shownWidth), FitZoom(world.Height(), shownHeight));
  if (!std::isfinite(zoom)) {
    RestoreMappingFrom(previous, previousZoom);
    return;
  }
  m_zoom = SaneZoom(zoom);
  Exec_SetMappingAt(device, centre);

  // At most four pixels per world unit (two in the editor).
  const double unitsPerPixel = m_unitsPerPixel;
  const double limit = m_editorFlag ? 0.5 : 0.25;
  if (unitsPerPixel >= limit)
    return;
  const double pixelsPerUnit = m_editorFlag ? 2.0 : 4.0;
  // Raises the units per pixel to the limit: at 0.1 a unit covers 10 pixels, and 4 x 0.1 cuts the
  // zoom to 0.4 of its value, which gives 0.25 units per pixel.
  m_zoom = SaneZoom(zoom * pixelsPerUnit * unitsPerPixel);
  Exec_SetMappingAt(device, centre);
}

// Fits the width alone, so the world rectangle may run past the device's height; the mode decides
// which part is seen. Unknown modes change nothing.
void SDC::Exec_FitWidth(int mode, const SRect& world, const RECT& device)
{
  if (mode != kFitTop && mode != kFitBottom && mode != kFitCentre)
    return;
  const Mapping previous = m_mapping;
  const double previousZoom = m_zoom;
  const SPoint centre = world.Qry_Center();
  m_zoom = 1.0;
  Exec_SetMappingAt(device, centre);

  RECT inset = InsetDevice(device, kFitWidthMargin);
  const double shownWidth = DeviceToWorld(inset).Width();
  if (!Divisible(shownWidth, kSdcSource, kAtFitWidthOnly)) {
    RestoreMappingFrom(previous, previousZoom);
    return;
  }
  const double zoom = FitZoom(world.Width(), shownWidth);
  if (!std::isfinite(zoom)) {
    RestoreMappingFrom(previous, previousZoom);
    return;
  }
  m_zoom = SaneZoom(zoom);
  Exec_SetMappingAt(device, centre);

  // The world height the device rectangle shows at that zoom places the rectangle's top or bottom.
  inset.bottom += 1;
  const int shownHeight = DeviceToWorld(inset).Height();
  SPoint target = centre;
  // With a top of 1000 and 400 units shown, the view centre goes to 800 and the view runs from
  // 1000 down to 600. The bottom case mirrors this.
  if (mode == kFitTop)
    target.y = world.top - shownHeight / 2;
  else if (mode == kFitBottom)
    target.y = world.bottom + shownHeight / 2;
  // The mapping call above derived m_zoom again from whole-number extents, so the exact zoom goes
  // in once more.
  m_zoom = SaneZoom(zoom);
  Exec_SetMappingAt(device, target);
}

// Outside the pixel units the window extent stays as it is, so a new size changes the zoom, which
// Exec_UpdateMapping then derives.
void SDC::Exec_ResizeView(int /*sizeKind*/, int cx, int cy)
{
  if (!m_attrib)
    return;
  const POINT origin = m_attrib->GetViewportOrg();
  const SIZE extent = m_attrib->GetViewportExt();
  if (extent.cx == 0 || extent.cy == 0) {
    ForEachDC([&](CDC& dc) {
      dc.SetViewportOrg(cx / 2, cy / 2);
      dc.SetViewportExt(cx, -cy);
    });
  } else if (m_scale.Qry_PageUnit() == kDgmScale::kPagePixel || m_scale.Qry_WorldUnit() == kDgmScale::kPixel) {
    ForEachDC([&](CDC& dc) {
      dc.SetWindowExt(std::max(cx, 1), std::max(cy, 1));
      dc.SetWindowOrg(0, 0);
      dc.SetViewportOrg(0, 0);
      dc.SetViewportExt(cx, -cy);
    });
  } else {
    // The origin keeps its place relative to the viewport extent the device settles on.
    const double fx = static_cast<double>(origin.x) / extent.cx;
    const double fy = static_cast<double>(origin.y) / extent.cy;
    ForEachDC([&](CDC& dc) { dc.SetViewportExt(cx, -cy); });
    const SIZE settled = m_attrib->GetViewportExt();
    // An x origin at 400 of 800 is 0.5 and moves to 500 when the extent settles at 1000. For y,
    // 300 of -600 is -0.5, and a settled -500 gives 250.
    const int x = RoundToInt(settled.cx * fx);
    const int y = RoundToInt(settled.cy * fy);
    ForEachDC([&](CDC& dc) { dc.SetViewportOrg(x, y); });
  }
  Exec_UpdateMapping();
}

// Moves the visible pixels and shifts the viewport origins by the same amount, so that later
// drawing lines up with them.
void SDC::Exec_ScrollView(IDrawingWindow& window, int dx, int dy)
{
  if (!m_output)
    return;
  const POINT origin = m_attrib->GetViewportOrg();
  m_output->SaveDC();
  // The output device maps one unit to one pixel during the scroll; RestoreDC then brings its
  // former mapping back before the origin is moved.
  m_output->SetMapMode(MM_TEXT);
  window.ScrollWindow(dx, dy);
  m_output->RestoreDC(-1);
  ForEachDC([&](CDC& dc) { dc.SetViewportOrg(origin.x + dx, origin.y + dy); });
  Exec_UpdateMapping();
}

// Refreshes the copy and then leaves it alone, so that Exec_RestoreMapping can put that mapping
// back. An Exec_UpdateMapping in between would replace the copy with the text mapping.
void SDC::Exec_ResetToText()
{
  Exec_UpdateMapping();
  ForEachDC([](CDC& dc) {
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
  });
}

void SDC::Exec_RestoreMapping()
{
  const Mapping& m = m_mapping;
  ForEachDC([&](CDC& dc) {
    // The mode comes first, because the device accepts new extents only in the isotropic and
    // anisotropic modes.
    dc.SetMapMode(m.mode);
    dc.SetWindowExt(m.windowExt.cx, m.windowExt.cy);
    dc.SetViewportExt(m.viewportExt.cx, m.viewportExt.cy);
    dc.SetViewportOrg(m.viewportOrg.x, m.viewportOrg.y);
    dc.SetWindowOrg(m.windowOrg.x, m.windowOrg.y);
  });
}

SDC::Mapping SDC::Qry_Mapping() const
{
  if (!m_output)
    return {};
  return {m_output->GetMapMode(), m_output->GetWindowExt(), m_output->GetViewportExt(),
          SPoint(m_output->GetWindowOrg()), SPoint(m_output->GetViewportOrg())};
}

void SDC::Exec_SetMapping(const Mapping& mapping)
{
  if (m_output) {
    m_output->SetMapMode(mapping.mode);
    m_output->SetWindowExt(mapping.windowExt.cx, mapping.windowExt.cy);
    m_output->SetViewportExt(mapping.viewportExt.cx, mapping.viewportExt.cy);
    m_output->SetWindowOrg(mapping.windowOrg.x, mapping.windowOrg.y);
    m_output->SetViewportOrg(mapping.viewportOrg.x, mapping.viewportOrg.y);
  } else {
    // With no output device the copy itself carries the mapping.
    m_mapping = mapping;
  }
  Exec_UpdateMapping();
}

// Leaves the device alone: the values take effect at the next mapping.
void SDC::SetScale(const kDgmScale& scale, double zoom)
{
  m_scale = scale;
  m_zoom = zoom;
}

void SDC::SetTextScale(double factor)
{
  m_textScaleX = factor;
  m_textScaleY = factor;
}

void SDC::SetTextScaleFromZoom()
{
  // Zoom 2 gives a text scale of 0.5. The zoom must not be 0.
  SetTextScale(1.0 / m_zoom);
}

int SDC::Qry_PixelsPerInchY() const
{
  return m_attrib != nullptr ? m_attrib->GetDeviceCaps(LOGPIXELSY) : 96;
}

double SDC::Qry_ArcPixelGap() const
{
  return GetArcPixelGap() * m_unitsPerPixel;
}
