// Pixels, blits and device-independent bitmaps of the device context.

#include "gdi/CDCImpl.h"
#include "gdi/Dib.h"
#include "gdi/Metafile.h"
#include "gdi/PixelAccess.h"
#include "gdi/RasterOps.h"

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
  // A copy would release the same reference a second time.
  SurfaceHolder(const SurfaceHolder&) = delete;
  SurfaceHolder& operator=(const SurfaceHolder&) = delete;
};

// The rectangle [x, x + w) x [y, y + h) of `source` as a new 24-bit image; outside parts are black.
cairo_surface_t* Crop(cairo_surface_t* source, int x, int y, int w, int h)
{
  cairo_surface_t* image = NewImageSurface(w, h, CAIRO_FORMAT_RGB24);
  // Drawing still pending on the source has to reach its pixels before they are read.
  cairo_surface_flush(source);
  cairo_t* c = cairo_create(image);
  cairo_set_source_rgb(c, 0, 0, 0);
  cairo_paint(c);
  // The offset brings source pixel (x, y) to (0, 0): with x = 10, source column 12 lands in column
  // 2.
  cairo_set_source_surface(c, source, -x, -y);
  cairo_paint(c);
  cairo_destroy(c);
  return image;
}

// `image` stretched to w x h, mirrored as asked.
cairo_surface_t* Stretch(cairo_surface_t* image, int w, int h, bool mirrorX, bool mirrorY, bool smooth)
{
  const int sw = cairo_image_surface_get_width(image);
  const int sh = cairo_image_surface_get_height(image);
  // Nothing to change, so the same surface is returned with one more reference. The caller owns a
  // reference either way and can release the result without knowing which case it was.
  if (sw == w && sh == h && !mirrorX && !mirrorY)
    return cairo_surface_reference(image);
  cairo_surface_t* result = NewImageSurface(w, h, CAIRO_FORMAT_RGB24);
  cairo_t* c = cairo_create(result);
  // Mirroring moves the origin to the far edge and scales backwards from there. With sw = 50, w =
  // 100 and mirrorX, source position x lands at 100 - 2x, so the left edge goes to 100 and the
  // right edge to 0.
  cairo_translate(c, mirrorX ? w : 0, mirrorY ? h : 0);
  cairo_scale(c, (mirrorX ? -1.0 : 1.0) * w / sw, (mirrorY ? -1.0 : 1.0) * h / sh);
  cairo_set_source_surface(c, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(c), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  // Repeats the edge pixels outward, so that smoothing at the border does not mix in transparent
  // black.
  cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c);
  cairo_destroy(c);
  return result;
}

// Recolours a one-bit source for a colour destination (black: text colour, white: background colour)
// or a colour source for a one-bit destination (the source's background colour: white, else black).
void ConvertDepth(cairo_surface_t* image, bool monoToColor, COLORREF text, COLORREF background)
{
  PixelAccess pixels(image);
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x) {
      // The match is exact: with a background of 0xFFFFFF, a source pixel of 0xFEFEFE turns black.
      const COLORREF c = pixels.Get(x, y);
      if (monoToColor)
        pixels.Set(x, y, c == 0 ? text : background);
      else
        pixels.Set(x, y, c == background ? 0xFFFFFF : 0x000000);
    }
  pixels.Commit();
}

}  // namespace

// Combines an already stretched source (null when the operation takes none) with the destination
// rectangle by the raster operation, inside the clip.
static void Compose(CDC::Impl& d, const RECT& r, cairo_surface_t* source, DWORD rop)
{
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0 || !d.cr || d.finished)
    return;
  // The rectangle is recorded whole, before the clip is applied.
  d.AddBounds(r.left, r.top, r.right, r.bottom);
  const bool usesPattern = Rop3UsesPattern(rop);
  // A pixel-exact device gets the raster operation computed bit by bit for each pixel. The others
  // go on to the Cairo operators further down.
  if (d.PixelExact()) {
    SurfaceHolder pattern(nullptr);
    if (usesPattern) {
      pattern.surface = NewImageSurface(w, h, CAIRO_FORMAT_RGB24);
      cairo_t* c = cairo_create(pattern.surface);
      // The brush is drawn in device coordinates, shifted so that (r.left, r.top) falls on the
      // image's (0, 0). With r.left = 30, device column 35 is stored in column 5, which is where
      // p[x - r.left] looks for it.
      cairo_translate(c, -r.left, -r.top);
      cairo_rectangle(c, r.left, r.top, w, h);
      if (d.SetBrushSource(c, d.state.brush))
        cairo_fill(c);
      cairo_destroy(c);
    }
    CRgn area;
    // The loops below index rows directly, so the area is cut to the surface and the clip first.
    // Source and pattern still count from the uncut corner: for r.left = -5 the first column drawn
    // is 0, and it reads s[5].
    area.CreateRectRgn(std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min(r.right, d.width),
                       std::min(r.bottom, d.height));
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
        const std::uint32_t* s = sourcePixels ? sourcePixels->Row(y - r.top) : nullptr;
        const std::uint32_t* p = patternPixels ? patternPixels->Row(y - r.top) : nullptr;
        // An operand that is missing is passed as 0; the operation does not depend on it.
        for (int x = part.left; x < part.right; ++x)
          to[x] = ApplyRop3(rop, p ? p[x - r.left] : 0, s ? s[x - r.left] : 0, to[x]);
      }
    pixels.Commit();
    return;
  }
  cairo_t* cr = d.cr;
  cairo_new_path(cr);
  cairo_rectangle(cr, r.left, r.top, w, h);
  // Fills the rectangle set as the path above. cairo_fill consumes that path, so this can paint
  // only once per call.
  auto paintSource = [&](cairo_operator_t op) {
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, source, r.left, r.top);
    cairo_fill(cr);
  };
  // Blend operators take the place of the bitwise operations. Difference, multiply and lighten
  // equal XOR, AND and OR where one of the two channel values is 0 or 255. Between other values
  // they differ: 0xF0 and 0x3C give 0xB4 by difference, but 0xCC by XOR.
  switch (rop) {
  case BLACKNESS:
  case WHITENESS:
    // The comparison yields 1 or 0 for each channel, hence white or black.
    cairo_set_source_rgb(cr, rop == WHITENESS, rop == WHITENESS, rop == WHITENESS);
    cairo_fill(cr);
    break;
  case DSTINVERT:
    // The difference from white is 1 - d, so a channel of 0.25 becomes 0.75.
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
    // The source is inverted in place, which is possible because callers pass a temporary image.
    // The inversion also clears the top byte, so it is set again: 0xFF102030 becomes 0x00EFDFCF,
    // then 0xFFEFDFCF.
    PixelAccess pixels(source);
    for (int y = 0; y < pixels.Height(); ++y)
      for (int x = 0; x < pixels.Width(); ++x)
        pixels.Row(y)[x] = ~pixels.Row(y)[x] | 0xFF000000u;
    pixels.Commit();
    paintSource(CAIRO_OPERATOR_OVER);
    break;
  }
  // SRCCOPY and PATCOPY arrive here, as does any operation without a case of its own: it is drawn
  // as a plain copy of the source or, without one, of the brush.
  default:
    if (source)
      paintSource(CAIRO_OPERATOR_OVER);
    else if (usesPattern && d.SetBrushSource(cr, d.state.brush))
      cairo_fill(cr);
    break;
  }
  cairo_new_path(cr);
  // The context is shared with later drawing, which would otherwise inherit this operator.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Blits `crop` (the source rectangle, in source orientation) onto the signed device rectangle
// (x0, y0)-(x1, y1); `sourceFlippedX/Y` say the source rectangle was given right to left / bottom up.
static void BlitImage(CDC::Impl& d, cairo_surface_t* crop, int x0, int y0, int x1, int y1, bool sourceFlippedX,
                      bool sourceFlippedY, DWORD rop)
{
  const RECT r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  if (r.right == r.left || r.bottom == r.top)
    return;
  SurfaceHolder stretched(nullptr);
  // The picture is mirrored on an axis only when one side runs backwards. If both source and
  // destination run right to left, the two reversals cancel out.
  if (crop && Rop3UsesSource(rop))
    stretched.surface = Stretch(crop, r.right - r.left, r.bottom - r.top, (x1 < x0) != sourceFlippedX,
                                (y1 < y0) != sourceFlippedY, d.state.stretchMode == HALFTONE);
  Compose(d, r, stretched.surface, rop);
}

// Reads back only from a pixel-exact device; any other device, or a point that is not visible,
// gives CLR_INVALID.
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

// Returns the colour as the device shows it, which may differ from the one asked for, or
// CLR_INVALID when nothing was drawn.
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
  // There is no source here, so an operation that needs one is refused.
  if (Rop3UsesSource(rop))
    return false;
  Impl& d = *impl_;
  const POINT a = d.ToDeviceInt({x, y});
  // The opposite corner is converted, not the size, so scaling and reversed axes of the mapping
  // carry over. The corners may come out in either order, which BlitImage reads as mirroring.
  const POINT b = d.ToDeviceInt({x + width, y + height});
  BlitImage(d, nullptr, a.x, a.y, b.x, b.y, false, false, rop);
  return true;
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
  // Handled before `source` is looked at, so a null source is accepted for an operation that does
  // not read it.
  if (!Rop3UsesSource(rop)) {
    BlitImage(d, nullptr, a.x, a.y, b.x, b.y, false, false, rop);
    return true;
  }
  if (!source || !source->impl_->surface)
    return false;
  const Impl& s = *source->impl_;
  // The source rectangle goes through the source's own mapping, which may differ from the
  // destination's in scale and direction.
  const POINT sa = s.ToDeviceInt({xSource, ySource});
  const POINT sb = s.ToDeviceInt({xSource + sourceWidth, ySource + sourceHeight});
  const int sw = std::abs(sb.x - sa.x);
  const int sh = std::abs(sb.y - sa.y);
  if (sw == 0 || sh == 0)
    return false;
  // The source is copied out before anything is drawn, so overlapping rectangles within one device
  // context do not read pixels already overwritten.
  SurfaceHolder crop(Crop(s.surface, std::min(sa.x, sb.x), std::min(sa.y, sb.y), sw, sh));
  const bool sourceMono = s.kind == DeviceKind::Bitmap && s.bitmap.BitsPixel() == 1;
  const bool destMono = d.kind == DeviceKind::Bitmap && d.bitmap.BitsPixel() == 1;
  // Done before stretching, so the test sees the original pixels and not blends made by smoothing.
  // Two one-bit sides, or two colour sides, need no conversion.
  if (sourceMono && !destMono)
    ConvertDepth(crop.surface, true, d.state.textColor, d.state.bkColor);
  else if (!sourceMono && destMono)
    ConvertDepth(crop.surface, false, 0, s.state.bkColor);
  BlitImage(d, crop.surface, a.x, a.y, b.x, b.y, sb.x < sa.x, sb.y < sa.y, rop);
  return true;
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth, int sourceHeight,
                       const Dib& dib, DWORD rop)
{
  Impl& d = *impl_;
  if (!d.cr || d.finished || dib.Width() <= 0 || sourceWidth == 0 || sourceHeight == 0)
    return 0;
  const CBitmap bitmap = dib.ToBitmap();
  const int sw = std::abs(sourceWidth);
  const int sh = std::abs(sourceHeight);
  // A negative extent reaches back from the given position: xSource = 50 with sourceWidth = -20
  // covers columns 30 to 49. The sign is passed on to BlitImage as a flip.
  const int left = sourceWidth < 0 ? xSource + sourceWidth : xSource;
  const int bottomBased = sourceHeight < 0 ? ySource + sourceHeight : ySource;
  // A bottom-up DIB counts source rows from its last stored row, which is the picture's bottom.
  const int top = dib.TopDown() ? bottomBased : dib.Height() - bottomBased - sh;
  // For a bottom-up picture 100 rows high, ySource = 10 and sh = 20 give top = 70, so rows 70 to
  // 89 from the top are taken.
  SurfaceHolder crop(Crop(bitmap.Surface(), left, top, sw, sh));
  const POINT a = d.ToDeviceInt({x, y});
  const POINT b = d.ToDeviceInt({x + width, y + height});
  BlitImage(d, crop.surface, a.x, a.y, b.x, b.y, sourceWidth < 0, sourceHeight < 0, rop);
  // The result counts source rows, not the rows drawn on the device.
  return sh;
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
  // A band that lies outside the source rectangle draws nothing, yet its rows still count as
  // handled.
  if (last <= first)
    return bandRows;
  const CBitmap bitmap = dib.ToBitmap();
  // For a picture and source rectangle 100 rows high, ySource = 0, startScan = 20 and lines = 30
  // give first = 20 and last = 50. The 30 rows are cropped from row 50 down and drawn 50 rows
  // below the origin.
  const int rows = last - first;
  SurfaceHolder crop(Crop(bitmap.Surface(), xSource, dib.Height() - last, width, rows));
  const POINT origin = d.ToDeviceInt({x, y});
  // The source rectangle's top row (ySource + height - 1 from the bottom) lands on the origin row.
  const int top = origin.y + (ySource + height - last);
  // Only the origin was mapped; width and rows are used as device pixels, so the picture is not
  // scaled.
  BlitImage(d, crop.surface, origin.x, top, origin.x + width, top + rows, false, false, SRCCOPY);
  return bandRows;
}

Dib CDC::GetDIBits(int bitCount, bool topDown) const
{
  const Impl& d = *impl_;
  if (d.PixelExact())
    return Dib::FromBitmap(d.bitmap, bitCount, topDown);
  // Other devices are copied through a 24-bit bitmap, at least 1 x 1 so that an empty device does
  // not ask for one without pixels.
  CBitmap copy(std::max(d.width, 1), std::max(d.height, 1), 24);
  if (d.surface && copy.IsValid()) {
    SurfaceHolder crop(Crop(d.surface, 0, 0, d.width, d.height));
    cairo_t* c = cairo_create(copy.Surface());
    cairo_set_source_surface(c, crop.surface, 0, 0);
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
  // A zero extent would make the scale below singular, which puts a Cairo context into an error
  // state that stops its later drawing.
  if (a.x == b.x || a.y == b.y)
    return false;
  cairo_save(d.cr);
  cairo_translate(d.cr, a.x, a.y);
  // The signed extents let a reversed rectangle mirror the picture: a.x = 100, b.x = 40 and a
  // width of 30 give a scale of -2, so the picture's right edge lands at 40.
  cairo_scale(d.cr, static_cast<double>(b.x - a.x) / metafile.Width(),
              static_cast<double>(b.y - a.y) / metafile.Height());
  cairo_set_source_surface(d.cr, metafile.Surface(), 0, 0);
  cairo_paint(d.cr);
  cairo_restore(d.cr);
  // The corners may be reversed, so they are put in order before being recorded.
  d.AddBounds(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  return true;
}
