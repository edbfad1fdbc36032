/*
 * Copies a cairo picture pixel by pixel into a new wxImage, dropping the alpha channel.
 */
#include "control/ui/views/PictureImage.h"

#include "gdi/objects/CBitmap.h"

#include <cairo/cairo.h>
#include <cstddef>
#include <cstdint>

wxImage ImageOfPicture(const CBitmap& picture)
{
  cairo_surface_t* surface = picture.Surface();
  // Cairo may still have drawing pending, so the flush comes before the pixels are read.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  wxImage image(width, height);
  // Each pixel is one native-endian word: alpha, red, green, blue from the high byte down.
  for (int y = 0; y < height; ++y) {
    // The stride counts bytes, so the row offset is added before the cast. A word 0xFF102030 gives
    // red 16, green 32, blue 48.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x)
      image.SetRGB(x, y, (row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
  }
  return image;
}
