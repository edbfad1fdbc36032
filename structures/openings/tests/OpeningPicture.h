#pragma once
// The bitmap the openings' painting tests look at: 200 pixels square, one world unit a pixel with y
// up from the bottom row, 360 units a foot (a swing arc's tenth of an inch is 3 units wide).
// QUENDA_PICTURE_DIR keeps a picture.

#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace opening_fixtures {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGrey = 0xA4A0A0;

class OpeningPicture : public ::testing::Test {
protected:
  // The bitmap's bottom row is world y = 0.
  static constexpr int kTop = 199;

  OpeningPicture()
  {
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {1, 1};
    mapping.viewportExt = {1, -1};
    mapping.windowOrg = SPoint(0, kTop);
    m_dc.Exec_SetMapping(mapping);
    Clear();
  }
  void Clear() { Fill(0, 0, 200, 200, kWhite); }
  // The bitmap's own pixels, past the context's mapping.
  COLORREF Pixel(int x, int y) const { return m_bitmap.GetPixel(x, kTop - y); }
  // A filled world rectangle from (x, y) up and to the right.
  void Fill(int x, int y, int width, int height, COLORREF colour)
  {
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column)
        m_bitmap.SetPixel(column, kTop - row, colour);
  }
  int CountOf(COLORREF colour) const
  {
    int count = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        count += Pixel(x, y) == colour ? 1 : 0;
    return count;
  }
  // The picture under the name in QUENDA_PICTURE_DIR, when it is set.
  void Keep(const std::string& name) const
  {
    if (const char* folder = std::getenv("QUENDA_PICTURE_DIR")) {
      ASSERT_TRUE(m_bitmap.WritePng((std::filesystem::path(folder) / name).string()));
    }
  }

  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  const kDgmScale m_scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 360};
  SDC m_dc{&m_device, m_scale, false};
};
}  // namespace opening_fixtures
