// Rendering a drawing into a bitmap of a physical size and resolution, with the content fitted and
// centred, and packing that bitmap as a device-independent bitmap.

#include "core/display/DibHelpers.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rendering/RenderScreen.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CRgn.h"
#include "gdi/objects/Dib.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {
// Export lengths are in 1/2540 inch.
constexpr double kUnitsPerInch = 2540.0;
constexpr COLORREF kWhite = 0xFFFFFF;
// The toolbar icon size keeps its size on a light grey background.
constexpr int kIconWidth = 56;
constexpr int kIconHeight = 32;
constexpr COLORREF kIconBackground = 0xC0C0C0;
// Any other bitmap is at least this many pixels each way.
constexpr int kSmallestSide = 100;
// Margin 0 grows the bitmap by this and leaves this margin.
constexpr int kNoMarginGrowth = 4;
constexpr int kSmallestMargin = 2;
// The fitting loop shrinks its target by this many pixels per step.
constexpr int kShrinkStep = 4;
// A pixel count beyond any bitmap side, so that truncating a huge product stays defined.
constexpr double kPixelCeiling = 1 << 20;

// Pixels of a length in inches at the resolution, truncated.
int Pixels(int resolution, double inches)
{
  return static_cast<int>(std::clamp(resolution * inches, -kPixelCeiling, kPixelCeiling));
}

// The device rectangle's width and height, whatever the direction of its axes.
int DeviceWidth(const RECT& r)
{
  return std::abs(r.right - r.left);
}

int DeviceHeight(const RECT& r)
{
  return std::abs(r.bottom - r.top);
}

// What fitting settled on: the mapping's extents, the world point at the bitmap's centre, the world
// rectangle shown, its device size and the text factor.
struct Fit {
  SIZE windowExt{0, 0};
  SIZE viewportExt{0, 0};
  SPoint centre;
  SRect shown;
  int deviceWidth = 0;
  int deviceHeight = 0;
  double textFactor = 1.0;
};
}  // namespace

CBitmap kDrawing::Exec_RenderBitmap(int colourMode, int resolution, int width, int height, int margin, bool crop,
                                    SRect* shown, const SRect* area)
{
  const SRect bounds = Qry_Bounds();
  if (bounds.Width() < 1 && bounds.Height() < 1)
    return {};
  COLORREF background = kWhite;
  const RenderScreen screen = QueryRenderScreen();

  // The size in pixels: the icon size stays, any other is at least 100 each way.
  int w = Pixels(resolution, width / kUnitsPerInch);
  int h = Pixels(resolution, height / kUnitsPerInch);
  if (w == kIconWidth && h == kIconHeight) {
    background = kIconBackground;
  } else {
    w = std::max(w, kSmallestSide);
    h = std::max(h, kSmallestSide);
  }
  // The margin in pixels: at least 2 and at most a quarter of each side.
  int m = kSmallestMargin;
  if (margin != 0) {
    m = Pixels(resolution, margin / kUnitsPerInch);
  } else {
    w += kNoMarginGrowth;
    h += kNoMarginGrowth;
  }
  if (m < 3)
    m = kSmallestMargin;
  m = std::min({m, w / 4, h / 4});

  // Fitting on a memory context like the screen's.
  Fit fit;
  {
    CBitmap probe(1, 1, 1);
    CDC memory = CDC::ForBitmap(probe, screen.dpiX);
    SDC dc(&memory, m_scale, true);
    const int availableWidth = w - 2 * m;
    const int availableHeight = h - 2 * m;
    if (area == nullptr) {
      SRect content;
      Qry_PaintBounds(content, dc);
      RECT target{0, 0, w, h};
      dc.Exec_FitRect(target, content, m);
      fit.textFactor = RenderTextFactor(dc.Qry_Zoom(), resolution, screen.dpiX);
      dc.SetTextScale(fit.textFactor);
      std::optional<SRect> first;
      for (;;) {
        SRect measured;
        Qry_PaintBounds(measured, dc);
        if (!first)
          first = measured;
        const RECT device = dc.WorldToDevice(std::as_const(measured));
        fit.shown = measured;
        fit.deviceWidth = DeviceWidth(device);
        fit.deviceHeight = DeviceHeight(device);
        if (fit.deviceWidth <= availableWidth && fit.deviceHeight <= availableHeight) {
          fit.centre = measured.Qry_Center();
          break;
        }
        target.right -= kShrinkStep;
        target.bottom -= kShrinkStep;
        if (target.right < availableWidth / 4 || target.bottom < availableHeight / 4) {
          // Fitting gave up: the first measurement's centre.
          fit.centre = first->Qry_Center();
          break;
        }
        // The content to show again, in the smaller target: room for what does not shrink with it.
        dc.Exec_FitRect(target, content, m);
        dc.SetTextScale(fit.textFactor);
      }
    } else {
      dc.Exec_FitRect(RECT{0, 0, w, h}, *area, m);
      SRect painted;
      Qry_PaintBounds(painted, dc);
      SRect overlap;
      fit.shown = overlap.Intersect(*area, painted) ? overlap : *area;
      dc.Exec_FitRect(RECT{0, 0, w, h}, fit.shown, m);
      fit.textFactor = RenderTextFactor(dc.Qry_Zoom(), resolution, screen.dpiX);
      fit.centre = fit.shown.Qry_Center();
      const RECT device = dc.WorldToDevice(std::as_const(fit.shown));
      fit.deviceWidth = DeviceWidth(device);
      fit.deviceHeight = DeviceHeight(device);
    }
    if (crop) {
      w = std::min(w, fit.deviceWidth + 2 * m);
      h = std::min(h, fit.deviceHeight + 2 * m);
    }
    const SDC::Mapping mapping = dc.Qry_Mapping();
    fit.windowExt = mapping.windowExt;
    fit.viewportExt = mapping.viewportExt;
  }
  if (shown != nullptr)
    *shown = fit.shown;

  const bool monochrome = colourMode == kMonochrome;
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(w, h, monochrome ? 1 : screen.depth))
    return {};
  CDC memory = CDC::ForBitmap(bitmap, screen.dpiX);
  memory.SetMapMode(MM_TEXT);
  memory.FillSolidRect(RECT{0, 0, w, h}, background);

  // Isotropic with the fitted extents, the content's centre at the bitmap's centre.
  memory.SetMapMode(MM_ISOTROPIC);
  memory.SetWindowExt(fit.windowExt.cx, fit.windowExt.cy);
  memory.SetViewportExt(fit.viewportExt.cx, fit.viewportExt.cy);
  memory.SetViewportOrg(w / 2, h / 2);
  memory.SetWindowOrg(fit.centre.x, fit.centre.y);
  {
    SDC dc(&memory, m_scale, true);
    dc.SetTextScale(fit.textFactor);
    int clip = 0;
    if (area != nullptr) {
      const RECT device = dc.WorldToDevice(*area);
      CRgn region;
      region.CreateRectRgn(std::min(device.left, device.right), std::min(device.top, device.bottom),
                           std::max(device.left, device.right), std::max(device.top, device.bottom));
      clip = dc.Exec_ClipToRegion(region);
    }
    Exec_RenderToDC(dc, monochrome ? SDC::kGrayAlways : SDC::kGrayMonochrome);
    dc.Exec_RestoreClip(clip);
  }
  memory.SetMapMode(MM_TEXT);
  return bitmap;
}

GlobalBlock kDrawing::Qry_Bitmap(int colourMode, int resolution, int width, int height, int margin, bool crop,
                                 SRect* shown, const SRect* area)
{
  const CBitmap bitmap = Exec_RenderBitmap(colourMode, resolution, width, height, margin, crop, shown, area);
  if (!bitmap.IsValid())
    return {};
  // One plane: the bitmap's bits per pixel is its depth.
  const std::vector<std::uint8_t> packed = Dib::FromBitmap(bitmap, DibBitCountForDepth(bitmap.BitsPixel())).Packed();
  return packed.empty() ? GlobalBlock() : GlobalBlock(packed.data(), packed.size());
}
