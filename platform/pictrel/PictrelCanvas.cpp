/*
 * Composes a picture in a Cairo ARGB32 surface and converts pixels between Cairo's layout and
 * ImageMagick's. The constructor fills the whole surface with an opaque colour, Fill and Paint
 * draw over it, and ToImage reads the result back as RGB. Both conversions treat a pixel as one
 * native 32-bit word, so they do not depend on the machine's byte order. Drawing state changed by
 * Paint is restored, as other code draws through the same context.
 */
#include "pictrel/PictrelCanvas.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace pictrel {
namespace {

void SetColour(cairo_t* context, Rgb colour)
{
  cairo_set_source_rgb(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// The picture's pixels as a Cairo surface, each channel premultiplied by its alpha as Cairo keeps them.
std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> SurfaceOf(const Magick::Image& picture)
{
  const int width = static_cast<int>(picture.columns());
  const int height = static_cast<int>(picture.rows());
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
  // The write works on a copy because it is not a const operation in Magick++, while the picture
  // is handed in as const.
  Magick::Image(picture).write(0, 0, width, height, "RGBA", Magick::CharPixel, rgba.data());
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  // Cairo reports a failed creation through the surface's status, not through a null pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::bad_alloc();
  // Direct access to the pixels needs a flush before it and a mark_dirty after it, or Cairo may
  // work from stale content.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Rows are stepped by Cairo's stride, which may be larger than width * 4.
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const std::uint32_t alpha = pixel[3];
      // Adding 127 rounds to the nearest value: channel 100 at alpha 127 gives (12700 + 127) / 255
      // = 50, where plain division gives 49. Alpha 255 leaves the channel unchanged.
      const auto premultiplied = [alpha](unsigned char channel) { return (channel * alpha + 127) / 255; };
      // One native 32-bit word a pixel: alpha, red, green, blue from the high byte down.
      const std::uint32_t word =
          alpha << 24 | premultiplied(pixel[0]) << 16 | premultiplied(pixel[1]) << 8 | premultiplied(pixel[2]);
      std::memcpy(data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, &word, 4);
    }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb background)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      m_context(cairo_create(m_surface.get()), cairo_destroy)
{
  // This covers the surface as well: a context created on a failed surface is itself in an error
  // state.
  if (cairo_status(m_context.get()) != CAIRO_STATUS_SUCCESS)
    throw std::bad_alloc();
  SetColour(m_context.get(), background);
  cairo_paint(m_context.get());
}

void Canvas::Fill(const Rect& rect, Rgb colour)
{
  // A negative width or height would otherwise still fill, on the other side of (x, y).
  if (rect.width <= 0 || rect.height <= 0)
    return;
  cairo_t* context = m_context.get();
  SetColour(context, colour);
  cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
  cairo_fill(context);
}

void Canvas::Paint(const Magick::Image& picture, int x, int y, const Rect& clip)
{
  const auto surface = SurfaceOf(picture);
  cairo_t* context = m_context.get();
  // Without the save and restore, the clip would stay and cut off whatever is drawn on the canvas
  // afterwards.
  cairo_save(context);
  cairo_rectangle(context, clip.x, clip.y, clip.width, clip.height);
  cairo_clip(context);
  cairo_set_source_surface(context, surface.get(), x, y);
  cairo_paint(context);
  cairo_restore(context);
}

Magick::Image Canvas::ToImage() const
{
  cairo_surface_t* surface = m_surface.get();
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Every pixel is opaque (the canvas began filled), so its channels are the colour as they stand.
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t word;
      std::memcpy(&word, data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
      unsigned char* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      // The cast keeps the low 8 bits after the shift: 0xFF204060 gives red 0x20, green 0x40 and
      // blue 0x60.
      out[0] = static_cast<unsigned char>(word >> 16);
      out[1] = static_cast<unsigned char>(word >> 8);
      out[2] = static_cast<unsigned char>(word);
    }
  return Magick::Image(width, height, "RGB", Magick::CharPixel, rgb.data());
}

}  // namespace pictrel
