// Pixels, blits and device-independent bitmaps of the device context.

#include "gdi/dc/CDCImpl.h"
#include "gdi/metafiles/Metafile.h"
#include "gdi/objects/Dib.h"
#include "gdi/raster/PixelAccess.h"
#include "gdi/raster/RasterOps.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Owns a Cairo surface for the length of a scope.
struct SurfaceHolder {
  cairo_surface_t* surface = nullptr;
  explicit SurfaceHolder(cairo_surface_t* s) : surface(s) {}
  ~SurfaceHolder()
  {
    if (surface)
      cairo_surface_destroy(surface);
  }
  SurfaceHolder(const SurfaceHolder&) = delete;
  SurfaceHolder& operator=(const SurfaceHolder&) = delete;
};

// A rectangle of a source surface's pixels, normalised, with the direction it was given in.
struct BlitSource {
  cairo_surface_t* surface = nullptr;
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  RECT rect{};
  bool flippedX = false;  // given right to left
  bool flippedY = false;  // given bottom up
};

// How a blit's colours change between a one-bit and a colour device.
enum class DepthChange { None, MonoToColor, ColorToMono };

bool Made(cairo_surface_t* surface)
{
  return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

RECT Intersect(const RECT& a, const RECT& b)
{
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return r.right > r.left && r.bottom > r.top ? r : RECT{};
}

bool IsEmpty(const RECT& r)
{
  return r.right <= r.left || r.bottom <= r.top;
}

// Paints the source rectangle stretched onto the device rectangle `dest` through `c`, whose user
// space is device pixels, mirrored as asked and limited to c's clip: only the pixels the clip lets
// through are sampled, whatever the size of `dest`. Parts of the rectangle outside the source
// surface come out black when `blackOutside`; an image made for the purpose is black already.
void PaintStretched(cairo_t* c, const BlitSource& from, const RECT& dest, bool mirrorX, bool mirrorY, bool smooth,
                    bool blackOutside)
{
  const RECT inside = Intersect(from.rect, {0, 0, from.surfaceWidth, from.surfaceHeight});
  cairo_save(c);
  cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(c, CAIRO_OPERATOR_OVER);
  if (blackOutside && !(inside == from.rect)) {
    cairo_rectangle(c, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
    cairo_set_source_rgb(c, 0, 0, 0);
    cairo_fill(c);
  }
  if (!IsEmpty(inside)) {
    // From device pixels to source pixels: the corner the source rectangle's left (top) edge lands
    // on, the stretch factor with its mirror sign, then the rectangle's own offset in the source.
    cairo_translate(c, mirrorX ? dest.right : dest.left, mirrorY ? dest.bottom : dest.top);
    cairo_scale(c, (mirrorX ? -1.0 : 1.0) * (dest.right - dest.left) / (from.rect.right - from.rect.left),
                (mirrorY ? -1.0 : 1.0) * (dest.bottom - dest.top) / (from.rect.bottom - from.rect.top));
    cairo_translate(c, -from.rect.left, -from.rect.top);
    cairo_set_source_surface(c, from.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(c), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
    cairo_rectangle(c, inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top);
    cairo_fill(c);
  }
  cairo_restore(c);
}

// Recolours a one-bit source for a colour destination (black: text colour, white: background colour)
// or a colour source for a one-bit destination (the source's background colour: white, else black).
void ConvertDepth(cairo_surface_t* image, DepthChange change, COLORREF text, COLORREF background)
{
  PixelAccess pixels(image);
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) {
      const COLORREF c = pixels.Get(x, y);
      if (change == DepthChange::MonoToColor)
        pixels.Set(x, y, c == 0 ? text : background);
      else
        pixels.Set(x, y, c == background ? 0xFFFFFF : 0x000000);
    }
  pixels.Commit();
}

}  // namespace

// Combines `source` (the stretched source over `visible`, null when the operation takes none) with
// the destination by the raster operation, inside the clip. `visible` is the part of the
// destination on the device and inside the clip's box, so nothing made here is larger than the
// device. False when a surface could not be made.
static bool Compose(CDC::Impl& d, const RECT& visible, cairo_surface_t* source, DWORD rop)
{
  const int w = visible.right - visible.left;
  const int h = visible.bottom - visible.top;
  const bool usesPattern = Rop3UsesPattern(rop);
  if (d.PixelExact()) {
    SurfaceHolder pattern(nullptr);
    if (usesPattern) {
      pattern.surface = NewImageSurface(w, h, CAIRO_FORMAT_RGB24);
      if (!Made(pattern.surface))
        return false;
      cairo_t* c = cairo_create(pattern.surface);
      cairo_translate(c, -visible.left, -visible.top);
      cairo_rectangle(c, visible.left, visible.top, w, h);
      if (d.SetBrushSource(c, d.state.brush))
        cairo_fill(c);
      const bool painted = cairo_status(c) == CAIRO_STATUS_SUCCESS;
      cairo_destroy(c);
      if (!painted)
        return false;
    }
    CRgn area;
    area.CreateRectRgnIndirect(visible);
    area.CombineRgn(area, d.ClipRegion(), RGN_AND);
    PixelAccess pixels(d.surface);
    std::optional<PixelAccess> sourcePixels;
    std::optional<PixelAccess> patternPixels;
    if (source)
      sourcePixels.emplace(source);
    if (pattern.surface)
      patternPixels.emplace(pattern.surface);
    for (const RECT& part : area.Rects())
      for (int y = part.top; y < part.bottom; ++y) {
        std::uint32_t* to = pixels.Row(y);
        const std::uint32_t* s = sourcePixels ? sourcePixels->Row(y - visible.top) - visible.left : nullptr;
        const std::uint32_t* p = patternPixels ? patternPixels->Row(y - visible.top) - visible.left : nullptr;
        for (int x = part.left; x < part.right; ++x)
          to[x] = ApplyRop3(rop, p ? p[x] : 0, s ? s[x] : 0, to[x]);
      }
    pixels.Commit();
    return true;
  }
  cairo_t* cr = d.cr;
  cairo_new_path(cr);
  cairo_rectangle(cr, visible.left, visible.top, w, h);
  auto paintSource = [&](cairo_operator_t op) {
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, source, visible.left, visible.top);
    cairo_fill(cr);
  };
  switch (rop) {
  case BLACKNESS:
  case WHITENESS:
    cairo_set_source_rgb(cr, rop == WHITENESS, rop == WHITENESS, rop == WHITENESS);
    cairo_fill(cr);
    break;
  case DSTINVERT:
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    break;
  case PATINVERT:
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    if (d.SetBrushSource(cr, d.state.brush))
      cairo_fill(cr);
    break;
  case SRCINVERT:
    paintSource(CAIRO_OPERATOR_DIFFERENCE);
    break;
  case SRCAND:
    paintSource(CAIRO_OPERATOR_MULTIPLY);
    break;
  case SRCPAINT:
    paintSource(CAIRO_OPERATOR_LIGHTEN);
    break;
  case NOTSRCCOPY: {
    PixelAccess pixels(source);
    for (int y = 0; y < pixels.Height(); ++y)
      for (int x = 0; x < pixels.Width(); ++x)
        pixels.Row(y)[x] = ~pixels.Row(y)[x] | 0xFF000000u;
    pixels.Commit();
    paintSource(CAIRO_OPERATOR_OVER);
    break;
  }
  default:
    if (source)
      paintSource(CAIRO_OPERATOR_OVER);
    else if (usesPattern && d.SetBrushSource(cr, d.state.brush))
      cairo_fill(cr);
    break;
  }
  cairo_new_path(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

// Blits the source rectangle (null for operations without a source) onto the signed device rectangle
// (x0, y0)-(x1, y1): the destination is clipped to the device and the clip first, and only its
// visible pixels are sampled. False when a surface for it could not be made.
static bool BlitImage(CDC::Impl& d, const BlitSource* from, int x0, int y0, int x1, int y1, DWORD rop,
                      DepthChange change = DepthChange::None, COLORREF sourceBackground = 0)
{
  if (!d.cr || d.finished)
    return false;
  const RECT r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  if (IsEmpty(r))
    return true;
  d.AddBounds(r.left, r.top, r.right, r.bottom);
  RECT clipBox{};
  d.ClipRegion().GetRgnBox(clipBox);
  const RECT visible = Intersect(Intersect(r, {0, 0, d.width, d.height}), clipBox);
  if (IsEmpty(visible))
    return true;
  if (!from || !Rop3UsesSource(rop))
    return Compose(d, visible, nullptr, rop);
  const bool mirrorX = (x1 < x0) != from->flippedX;
  const bool mirrorY = (y1 < y0) != from->flippedY;
  // Smoothing would blend the exact colours a depth change compares.
  const bool smooth = d.state.stretchMode == HALFTONE && change == DepthChange::None;
  cairo_surface_flush(from->surface);
  if (rop == SRCCOPY && change == DepthChange::None && cairo_surface_get_content(from->surface) == CAIRO_CONTENT_COLOR)
  {
    // A plain copy of an opaque source draws it as a scaled pattern: no image in between. On a
    // bitmap this is exact too, as the context clips to whole pixels and samples pixel centres.
    cairo_new_path(d.cr);
    cairo_save(d.cr);
    cairo_rectangle(d.cr, visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top);
    cairo_clip(d.cr);
    PaintStretched(d.cr, *from, r, mirrorX, mirrorY, smooth, true);
    cairo_restore(d.cr);
    return cairo_status(d.cr) == CAIRO_STATUS_SUCCESS;
  }
  SurfaceHolder image(NewImageSurface(visible.right - visible.left, visible.bottom - visible.top, CAIRO_FORMAT_RGB24));
  if (!Made(image.surface))
    return false;
  cairo_t* c = cairo_create(image.surface);
  cairo_translate(c, -visible.left, -visible.top);
  PaintStretched(c, *from, r, mirrorX, mirrorY, smooth, false);
  const bool painted = cairo_status(c) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(c);
  if (!painted)
    return false;
  if (change != DepthChange::None)
    ConvertDepth(image.surface, change, d.state.textColor,
                 change == DepthChange::MonoToColor ? d.state.bkColor : sourceBackground);
  return Compose(d, visible, image.surface, rop);
}

COLORREF CDC::GetPixel(int x, int y) const
{
  const Impl& d = *impl_;
  if (!d.PixelExact())
    return CLR_INVALID;
  const POINT p = d.ToDeviceInt({x, y});
  if (!d.Visible(p))
    return CLR_INVALID;
  return d.bitmap.GetPixel(p.x, p.y);
}

COLORREF CDC::GetNearestColor(COLORREF color) const
{
  return impl_->DeviceColor(color & 0x00FFFFFF);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
  Impl& d = *impl_;
  const POINT p = d.ToDeviceInt({x, y});
  const COLORREF shown = d.DeviceColor(color);
  if (!d.cr || d.finished || !d.Visible(p))
    return CLR_INVALID;
  d.AddBounds(p.x, p.y, p.x + 1, p.y + 1);
  if (d.PixelExact()) {
    d.bitmap.SetPixel(p.x, p.y, shown);
    return shown;
  }
  cairo_new_path(d.cr);
  cairo_rectangle(d.cr, p.x, p.y, 1, 1);
  d.SetSourceColor(d.cr, shown);
  cairo_fill(d.cr);
  return shown;
}

bool CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
  if (Rop3UsesSource(rop))
    return false;
  Impl& d = *impl_;
  const POINT a = d.ToDeviceInt({x, y});
  const POINT b = d.ToDeviceInt({x + width, y + height});
  return BlitImage(d, nullptr, a.x, a.y, b.x, b.y, rop);
}

bool CDC::BitBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource, DWORD rop)
{
  return StretchBlt(x, y, width, height, source, xSource, ySource, width, height, rop);
}

bool CDC::StretchBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
  Impl& d = *impl_;
  if (!d.cr || d.finished)
    return false;
  const POINT a = d.ToDeviceInt({x, y});
  const POINT b = d.ToDeviceInt({x + width, y + height});
  if (!Rop3UsesSource(rop))
    return BlitImage(d, nullptr, a.x, a.y, b.x, b.y, rop);
  if (!source || !source->impl_->surface)
    return false;
  const Impl& s = *source->impl_;
  const POINT sa = s.ToDeviceInt({xSource, ySource});
  const POINT sb = s.ToDeviceInt({xSource + sourceWidth, ySource + sourceHeight});
  const BlitSource from{
      s.surface,   s.width,
      s.height,    {std::min(sa.x, sb.x), std::min(sa.y, sb.y), std::max(sa.x, sb.x), std::max(sa.y, sb.y)},
      sb.x < sa.x, sb.y < sa.y};
  if (IsEmpty(from.rect))
    return false;
  const bool sourceMono = s.kind == DeviceKind::Bitmap && s.bitmap.BitsPixel() == 1;
  const bool destMono = d.kind == DeviceKind::Bitmap && d.bitmap.BitsPixel() == 1;
  const DepthChange change = sourceMono && !destMono   ? DepthChange::MonoToColor
                             : !sourceMono && destMono ? DepthChange::ColorToMono
                                                       : DepthChange::None;
  return BlitImage(d, &from, a.x, a.y, b.x, b.y, rop, change, s.state.bkColor);
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth, int sourceHeight,
                       const Dib& dib, DWORD rop)
{
  Impl& d = *impl_;
  if (!d.cr || d.finished || dib.Width() <= 0 || sourceWidth == 0 || sourceHeight == 0)
    return 0;
  if (MetaRecords* r = d.Record())
    r->StretchDIBits(x, y, width, height, xSource, ySource, sourceWidth, sourceHeight, dib, rop);
  const CBitmap& bitmap = dib.Converted();
  if (!bitmap.IsValid())
    return 0;
  const int sw = std::abs(sourceWidth);
  const int sh = std::abs(sourceHeight);
  const int left = sourceWidth < 0 ? xSource + sourceWidth : xSource;
  const int bottomBased = sourceHeight < 0 ? ySource + sourceHeight : ySource;
  // A bottom-up DIB counts source rows from its last stored row, which is the picture's bottom.
  const int top = dib.TopDown() ? bottomBased : dib.Height() - bottomBased - sh;
  const BlitSource from{bitmap.Surface(), bitmap.Width(),  bitmap.Height(), {left, top, left + sw, top + sh},
                        sourceWidth < 0,  sourceHeight < 0};
  const POINT a = d.ToDeviceInt({x, y});
  const POINT b = d.ToDeviceInt({x + width, y + height});
  return BlitImage(d, &from, a.x, a.y, b.x, b.y, rop) ? sh : 0;
}

int CDC::SetDIBitsToDevice(int x, int y, int width, int height, int xSource, int ySource, int startScan, int lines,
                           const Dib& dib)
{
  Impl& d = *impl_;
  if (!d.cr || d.finished || dib.Width() <= 0 || width <= 0 || height <= 0 || lines <= 0 || startScan < 0)
    return 0;
  // Rows counted from the bottom of the picture: those of the band that the source rectangle shows.
  const int first = std::max(ySource, startScan);
  const int last = std::min({ySource + height, startScan + lines, dib.Height()});
  const int bandRows = std::max(0, std::min(startScan + lines, dib.Height()) - startScan);
  if (last <= first)
    return bandRows;
  const CBitmap& bitmap = dib.Converted();
  if (!bitmap.IsValid())
    return 0;
  const int rows = last - first;
  const int sourceTop = dib.Height() - last;
  const BlitSource from{
      bitmap.Surface(), bitmap.Width(), bitmap.Height(), {xSource, sourceTop, xSource + width, sourceTop + rows}};
  const POINT origin = d.ToDeviceInt({x, y});
  // The source rectangle's top row (ySource + height - 1 from the bottom) lands on the origin row.
  const int top = origin.y + (ySource + height - last);
  return BlitImage(d, &from, origin.x, top, origin.x + width, top + rows, SRCCOPY) ? bandRows : 0;
}

Dib CDC::GetDIBits(int bitCount, bool topDown) const
{
  const Impl& d = *impl_;
  if (d.PixelExact())
    return Dib::FromBitmap(d.bitmap, bitCount, topDown);
  // A new bitmap is black, which shows through where the device is transparent.
  CBitmap copy(std::max(d.width, 1), std::max(d.height, 1), 24);
  if (d.surface && copy.IsValid()) {
    cairo_surface_flush(d.surface);
    cairo_t* c = cairo_create(copy.Surface());
    cairo_set_source_surface(c, d.surface, 0, 0);
    cairo_paint(c);
    cairo_destroy(c);
  }
  return Dib::FromBitmap(copy, bitCount, topDown);
}

bool CDC::PlayMetafile(const Metafile& metafile, const RECT& rect)
{
  Impl& d = *impl_;
  if (!d.cr || d.finished || !metafile.IsValid() || metafile.Width() <= 0 || metafile.Height() <= 0)
    return false;
  const POINT a = d.ToDeviceInt({rect.left, rect.top});
  const POINT b = d.ToDeviceInt({rect.right, rect.bottom});
  if (a.x == b.x || a.y == b.y)
    return false;
  cairo_save(d.cr);
  cairo_translate(d.cr, a.x, a.y);
  cairo_scale(d.cr, static_cast<double>(b.x - a.x) / metafile.Width(),
              static_cast<double>(b.y - a.y) / metafile.Height());
  cairo_set_source_surface(d.cr, metafile.Surface(), 0, 0);
  cairo_paint(d.cr);
  cairo_restore(d.cr);
  d.AddBounds(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  return true;
}
