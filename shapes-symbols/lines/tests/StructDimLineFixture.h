#pragma once
// A white 400 x 300 picture with a plain context (one world unit a pixel) for the structure
// dimension line's tests; every text measures 10 units a character plus nothing, 20 high.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace struct_dim_line_fixtures {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kBlack = 0x000000;

// Ten units a character, 20 high (ascent 16, descent 4), whatever the font.
class TenPerCharacter : public FixedTextMeasurer {
public:
  FontMetrics Metrics(const FontSpec& font) override
  {
    FontMetrics metrics = FixedTextMeasurer::Metrics(font);
    metrics.ascent = 16;
    metrics.descent = 4;
    return metrics;
  }
  double Width(const FontSpec&, std::string_view text) override { return 10.0 * static_cast<double>(text.size()); }
};

class StructDimLineFixture : public ::testing::Test {
protected:
  StructDimLineFixture()
  {
    m_device.SetTextMeasurer(std::make_shared<TenPerCharacter>());
    Clear();
  }
  void Clear() { m_device.FillSolidRect(0, 0, 400, 300, kWhite); }
  // A device pixel, whatever the mapping.
  COLORREF Pixel(int x, int y) const { return m_bitmap.GetPixel(x, y); }
  // How many pixels of the rectangle (device, edges excluded at right and bottom) have the colour.
  int Count(const RECT& r, COLORREF colour) const
  {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        n += Pixel(x, y) == colour ? 1 : 0;
    return n;
  }
  int CountNot(COLORREF colour) const { return 400 * 300 - Count(RECT{0, 0, 400, 300}, colour); }
  int CountNotIn(const RECT& r, COLORREF colour) const
  {
    return static_cast<int>((r.right - r.left) * (r.bottom - r.top)) - Count(r, colour);
  }

  // A line with its label text set and placed beside it.
  kStructDimLine Placed(const SPoint& start, const SPoint& end, const std::string& text)
  {
    kStructDimLine line(start, end);
    line.SetLabelText(text);
    line.PlaceLabel(m_dc);
    return line;
  }

  TempProfile m_profile;
  CBitmap m_bitmap{400, 300, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};
}  // namespace struct_dim_line_fixtures
