#pragma once
// The window's exclusive-or overlay for creation tests: a black square bitmap of the window's size
// that tells what is lit on it.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/seams/IFeedbackSurface.h"

// How many pixels of the bitmap are not black.
inline int LitPixelsOf(const CBitmap& bitmap)
{
  int lit = 0;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if ((bitmap.GetPixel(x, y) & 0xFFFFFF) != 0)
        ++lit;
  return lit;
}

class BitmapFeedback : public IFeedbackSurface {
public:
  explicit BitmapFeedback(int size = 400) : m_bitmap(size, size, 32) {}
  CDC& Qry_FeedbackDC() override { return m_device; }
  // How many pixels are not black.
  int LitPixels() const { return LitPixelsOf(m_bitmap); }
  bool Lit(int x, int y) const { return (m_bitmap.GetPixel(x, y) & 0xFFFFFF) != 0; }

private:
  CBitmap m_bitmap;
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
};
