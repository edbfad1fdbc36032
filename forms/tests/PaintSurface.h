#pragma once
// An image surface for the form items' painting tests with the device context that paints on it, and
// the pixel counts the tests compare.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"

#include <cstdlib>

class PaintSurface {
protected:
  static constexpr COLORREF kSurface = 0xFFFFFF;

  PaintSurface(int width, int height) : m_width(width), m_height(height), bitmap(width, height, 32) {}

  // Every pixel back to the surface colour.
  void Clear()
  {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x)
        bitmap.SetPixel(x, y, kSurface);
  }
  // The pixels within `tolerance` of the colour on every channel.
  int Count(COLORREF colour, int tolerance = 0) const
  {
    int count = 0;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) {
        const COLORREF pixel = bitmap.GetPixel(x, y);
        bool close = true;
        for (int shift : {0, 8, 16})
          close = close && std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                                    static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
        count += close ? 1 : 0;
      }
    return count;
  }
  int Painted() const { return m_width * m_height - Count(kSurface); }

  const int m_width;
  const int m_height;
  CBitmap bitmap;
  CDC device = CDC::ForBitmap(bitmap);
};
