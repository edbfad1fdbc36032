#pragma once
// The output picture while it is composed: a Cairo surface the picture, the frames, their graphics and
// texts are drawn on, turned into an image for the encoder at the end.

#include "pictrel/PictrelLayout.h"
#include "pictrel/PictrelValues.h"

#include <Magick++.h>
#include <cairo.h>
#include <memory>

namespace pictrel {

class Canvas {
public:
  // An opaque canvas of the size filled with the colour.
  Canvas(int width, int height, Rgb background);

  void Fill(const Rect& rect, Rgb colour);
  // The picture at its own size with its top left corner at (x, y), over what is there where it is
  // transparent, and cut to `clip`.
  void Paint(const Magick::Image& picture, int x, int y, const Rect& clip);
  cairo_t* Context() const { return m_context.get(); }
  // The canvas's pixels as an opaque image.
  Magick::Image ToImage() const;

private:
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> m_surface;
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> m_context;
};

}  // namespace pictrel
