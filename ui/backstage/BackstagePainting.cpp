/*
 * Lets wx windows paint with CDC calls: the callback draws on an off-screen bitmap, which cairo
 * then copies to the window's context.
 */
#include "ui/backstage/BackstagePainting.h"

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"

#include <cairo/cairo.h>
#include <wx/dc.h>

void PaintThroughPicture(wxDC& dc, const wxRect& rect, const std::function<void(CDC&)>& paint)
{
  auto* cr = static_cast<cairo_t*>(dc.GetHandle());
  if (!cr || rect.IsEmpty())
    return;
  CBitmap picture(rect.width, rect.height, 32);
  {
    // This context ends with the block, before the bitmap's surface becomes cairo's source.
    CDC pictureDc = CDC::ForBitmap(picture);
    pictureDc.FillSolidRect(RECT{0, 0, rect.width, rect.height}, 0xFFFFFF);
    paint(pictureDc);
  }
  cairo_save(cr);
  cairo_set_source_surface(cr, picture.Surface(), rect.x, rect.y);
  cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  cairo_fill(cr);
  cairo_restore(cr);
}
