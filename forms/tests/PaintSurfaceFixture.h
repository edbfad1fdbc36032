#pragma once
// An image surface of 220 x 120 pixels for the form items' painting tests, with globals whose profile
// the test writes, and the pixel counts the tests compare.

#include "core/testing/GlobalsFixture.h"
#include "gdi/CBitmap.h"
#include "gdi/CDC.h"
#include "shapes/dc/SDC.h"

#include <cstdlib>

class PaintSurfaceFixture : public GlobalsFixture {
protected:
  static constexpr COLORREF kSurface = 0xFFFFFF;

  // Every pixel back to the surface colour.
  void Clear()
  {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        bitmap.SetPixel(x, y, kSurface);
  }
  // The pixels within `tolerance` of the colour on every channel.
  int Count(COLORREF colour, int tolerance = 0) const
  {
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const COLORREF pixel = bitmap.GetPixel(x, y);
        bool close = true;
        for (int shift : {0, 8, 16})
          close = close && std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                                    static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
        count += close ? 1 : 0;
      }
    return count;
  }
  int Painted() const { return kWidth * kHeight - Count(kSurface); }

  static constexpr int kWidth = 220;
  static constexpr int kHeight = 120;
  CBitmap bitmap{kWidth, kHeight, 32};
  CDC device = CDC::ForBitmap(bitmap);
  SDC dc{&device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000), false};
};
