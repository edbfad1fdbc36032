// Mirroring a picture and handing its pixels out: what the symbol browser makes its pictures with.
#include "imaging/CISImageEx.h"
#include "imaging/kISImageExtended.h"

#include <algorithm>

int CISImageEx::FlipHorizontal()
{
  if (!HasPixels())
    return 5;
  const int stride = GetRowStride();
  for (int y = 0; y < m_height; ++y) {
    BYTE* row = m_pixels.data() + static_cast<std::size_t>(y) * stride;
    if (m_depth == 24) {
      // Swap whole pixels from both ends towards the middle.
      for (int left = 0, right = m_width - 1; left < right; ++left, --right)
        std::swap_ranges(row + 3 * left, row + 3 * left + 3, row + 3 * right);
    } else if (m_depth == 8) {
      std::reverse(row, row + m_width);
    } else {
      // Packed bits: read the row's bits into a copy, then write them back in reverse order.
      const std::vector<BYTE> copy(row, row + stride);
      std::fill(row, row + stride, BYTE{0});
      for (int x = 0; x < m_width; ++x) {
        const int from = m_width - 1 - x;
        if ((copy[static_cast<std::size_t>(from / 8)] >> (7 - from % 8)) & 1)
          row[x / 8] = static_cast<BYTE>(row[x / 8] | (0x80 >> (x % 8)));
      }
    }
  }
  return 0;
}

std::vector<BYTE> CISImageEx::ToBitmap() const
{
  std::vector<BYTE> rgb;
  if (!HasPixels())
    return rgb;
  rgb.reserve(static_cast<std::size_t>(m_width) * m_height * 3);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      const COLORREF colour = GetPixelColor(x, y);
      rgb.push_back(GetRValue(colour));
      rgb.push_back(GetGValue(colour));
      rgb.push_back(GetBValue(colour));
    }
  return rgb;
}

int kISImageExtended::DrawBorder()
{
  if (ConvertTo24Bit() != 0)
    return 5;
  const int width = GetWidth();
  const int height = GetHeight();
  BYTE* pixels = GetPixels();
  const auto grey = [&](int x, int y) {
    BYTE* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
    p[0] = p[1] = p[2] = 0x80;
  };
  for (int x = 0; x < width; ++x) {
    grey(x, 0);
    grey(x, height - 1);
  }
  for (int y = 0; y < height; ++y) {
    grey(0, y);
    grey(width - 1, y);
  }
  return 0;
}
