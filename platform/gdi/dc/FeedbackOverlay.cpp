/*
 * Keeps two bitmaps of one size, the finished scene and the picture shown, and undoes feedback by
 * copying pixels from the first to the second. The feedback context accumulates the bounds of what
 * it draws, which tells Erase how much to restore. CommitScene has to follow each paint of the
 * scene, or the shown picture stays stale.
 */
#include "gdi/dc/FeedbackOverlay.h"

#include <algorithm>
#include <cairo.h>

FeedbackOverlay::FeedbackOverlay(int width, int height, int dpi) : dpi_(dpi)
{
  Resize(width, height);
}

void FeedbackOverlay::Resize(int width, int height)
{
  // A window shrunk to nothing still gets a 1 x 1 bitmap.
  back_ = CBitmap(std::max(width, 1), std::max(height, 1), 24);
  front_ = CBitmap(back_.Width(), back_.Height(), 24);
  scene_ = CDC::ForBitmap(back_, dpi_);
  feedback_ = CDC::ForBitmap(front_, dpi_);
  feedback_.SetBoundsRect(nullptr, DCB_ENABLE | DCB_RESET);
}

void FeedbackOverlay::CommitScene()
{
  Erase(RECT{0, 0, Width(), Height()});
  feedback_.SetBoundsRect(nullptr, DCB_RESET);
}

void FeedbackOverlay::Erase()
{
  // Read the bounds before the reset, which would lose the area still to be restored.
  Erase(feedback_.DeviceBounds());
  feedback_.SetBoundsRect(nullptr, DCB_RESET);
}

void FeedbackOverlay::Erase(const RECT& r)
{
  // A rectangle from (-5, -5) to (10, 10) is cut to 0 to 10 on each axis.
  const int left = std::max<int>(0, r.left);
  const int top = std::max<int>(0, r.top);
  const int right = std::min<int>(Width(), r.right);
  const int bottom = std::min<int>(Height(), r.bottom);
  if (right <= left || bottom <= top)
    return;
  cairo_surface_flush(back_.Surface());
  cairo_t* cr = cairo_create(front_.Surface());
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_set_source_surface(cr, back_.Surface(), 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(front_.Surface());
}

void FeedbackOverlay::Present(cairo_t* window, const RECT* deviceArea) const
{
  if (!window)
    return;
  cairo_surface_flush(front_.Surface());
  cairo_save(window);
  if (deviceArea) {
    cairo_rectangle(window, deviceArea->left, deviceArea->top, deviceArea->right - deviceArea->left,
                    deviceArea->bottom - deviceArea->top);
    cairo_clip(window);
  }
  cairo_set_source_surface(window, front_.Surface(), 0, 0);
  cairo_set_operator(window, CAIRO_OPERATOR_SOURCE);
  cairo_paint(window);
  cairo_restore(window);
}
