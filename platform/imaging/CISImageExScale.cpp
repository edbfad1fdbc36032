// Resampling a picture: what the picture palettes make their icons with.
#include "imaging/CISImageEx.h"

#include <algorithm>
#include <cstdint>

namespace {
// The first source column (or row) of destination index i when n sources map onto m destinations.
int SourceStart(int i, int n, int m)
{
  return static_cast<int>(std::int64_t{i} * n / m);
}
}  // namespace

int CISImageEx::Resize(int width, int height)
{
  if (!HasPixels() || width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxReadPixels)
    return 5;
  CISImageEx scaled;
  const int result = scaled.Create(width, height, 24);
  if (result != 0)
    return result;
  for (int y = 0; y < height; ++y) {
    // The source rows this row covers: at least one, so that enlarging repeats rows.
    const int top = SourceStart(y, m_height, height);
    const int bottom = std::max(top + 1, SourceStart(y + 1, m_height, height));
    BYTE* row = scaled.m_pixels.data() + static_cast<std::size_t>(y) * scaled.GetRowStride();
    for (int x = 0; x < width; ++x) {
      const int left = SourceStart(x, m_width, width);
      const int right = std::max(left + 1, SourceStart(x + 1, m_width, width));
      // The average of the covered source pixels, per channel, in 64 bits.
      std::uint64_t red = 0, green = 0, blue = 0;
      for (int sy = top; sy < bottom; ++sy)
        for (int sx = left; sx < right; ++sx) {
          const COLORREF colour = GetPixelColor(sx, sy);
          red += GetRValue(colour);
          green += GetGValue(colour);
          blue += GetBValue(colour);
        }
      const std::uint64_t count = std::uint64_t(bottom - top) * std::uint64_t(right - left);
      row[3 * x] = static_cast<BYTE>((red + count / 2) / count);
      row[3 * x + 1] = static_cast<BYTE>((green + count / 2) / count);
      row[3 * x + 2] = static_cast<BYTE>((blue + count / 2) / count);
    }
  }
  m_pixels.swap(scaled.m_pixels);
  m_width = width;
  m_height = height;
  m_depth = 24;
  m_colorCount = 0;
  return 0;
}
