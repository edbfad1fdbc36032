/*
 * Opens a Cairo image surface for direct pixel access, keeping its pointer without taking a
 * reference.
 */
#include "gdi/raster/PixelAccess.h"

#include <cairo.h>

// Flushing first completes pending drawing before the data pointer is fetched.
PixelAccess::PixelAccess(cairo_surface_t* imageSurface)
    : surface_(imageSurface),
      data_((cairo_surface_flush(imageSurface), cairo_image_surface_get_data(imageSurface))),
      width_(cairo_image_surface_get_width(imageSurface)),
      height_(cairo_image_surface_get_height(imageSurface)),
      stride_(cairo_image_surface_get_stride(imageSurface))
{}

void PixelAccess::Commit()
{
  cairo_surface_mark_dirty(surface_);
}
