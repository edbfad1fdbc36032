/*
 * Decodes a PNG from the current resource library into a 24-bit bitmap. Cairo pulls the bytes
 * through a callback that walks the resource in memory. When the library, the resource or the
 * decoding fails, the bitmap returned has had nothing drawn on it.
 */
#include "core/ResourceBitmap.h"

#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

#include <cairo/cairo.h>

#include <cstring>
#include <span>

namespace {

struct PngReader {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length)
{
  auto* reader = static_cast<PngReader*>(closure);
  // The offset never passes the size, so the subtraction cannot wrap; a short remainder is an
  // error, not a partial read.
  if (reader->bytes.size() - reader->offset < length)
    return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes.data() + reader->offset, length);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

CBitmap LoadResourceBitmap(UINT number)
{
  CBitmap bitmap;
  const auto library = CurrentResourceLibrary();
  if (!library)
    return bitmap;
  const auto png = library->Find(ResourceKind::Bitmap, number);
  if (!png)
    return bitmap;
  PngReader reader{*png};
  cairo_surface_t* image = cairo_image_surface_create_from_png_stream(ReadPngBytes, &reader);
  // Cairo returns an error surface rather than null, so the status check and the destroy below
  // work on either outcome.
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
      bitmap.CreateBitmap(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image), 24)) {
    cairo_t* cr = cairo_create(bitmap.Surface());
    // The target keeps no alpha, so white goes down first: half-transparent black ends up mid
    // grey.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(image);
  return bitmap;
}
