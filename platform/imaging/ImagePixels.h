#pragma once
// Raw pixel access shared by the image operations: a pixel's stored value is its palette index at 1
// and 8 bits and its colour value (red in the low byte) at 24 bits.

#include "imaging/CISImageEx.h"

#include <cstddef>
#include <cstdint>

namespace ImagePixels {

inline std::uint32_t Read(const CISImageEx& image, int x, int y)
{
  const BYTE* row = image.GetPixels() + static_cast<std::size_t>(y) * image.GetRowStride();
  switch (image.GetDepth()) {
  case 24:
    return RGB(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
  case 8:
    return row[x];
  default:
    return (row[x / 8] >> (7 - x % 8)) & 1;
  }
}

inline void Write(CISImageEx& image, int x, int y, std::uint32_t value)
{
  BYTE* row = image.GetPixels() + static_cast<std::size_t>(y) * image.GetRowStride();
  switch (image.GetDepth()) {
  case 24:
    row[3 * x] = GetRValue(value);
    row[3 * x + 1] = GetGValue(value);
    row[3 * x + 2] = GetBValue(value);
    break;
  case 8:
    row[x] = static_cast<BYTE>(value);
    break;
  default:
    if (value != 0)
      row[x / 8] = static_cast<BYTE>(row[x / 8] | (0x80 >> (x % 8)));
    else
      row[x / 8] = static_cast<BYTE>(row[x / 8] & ~(0x80 >> (x % 8)));
    break;
  }
}

// The index of the palette entry nearest the colour in squared RGB distance (64-bit), the first of
// equals; 0 for an empty palette.
inline int NearestIndex(const CISImageEx& image, COLORREF colour)
{
  int closest = 0;
  std::int64_t best = -1;
  const auto& palette = image.GetPalette();
  for (int i = 0; i < image.GetColorCount() && i < 256; ++i) {
    const std::int64_t dr = std::int64_t{GetRValue(colour)} - palette[i].rgbRed;
    const std::int64_t dg = std::int64_t{GetGValue(colour)} - palette[i].rgbGreen;
    const std::int64_t db = std::int64_t{GetBValue(colour)} - palette[i].rgbBlue;
    const std::int64_t distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best) {
      best = distance;
      closest = i;
    }
  }
  return closest;
}

// The stored value that shows the colour: the colour itself at 24 bits, else the nearest entry.
inline std::uint32_t ValueOf(const CISImageEx& image, COLORREF colour)
{
  return image.GetDepth() == 24 ? (colour & 0xFFFFFF) : static_cast<std::uint32_t>(NearestIndex(image, colour));
}

// Rounds like the application's RoundToInt: a dropped fraction of exactly one half goes toward zero,
// NaN gives 0 and values beyond the int range saturate.
int RoundHalfTowardZero(double value);

}  // namespace ImagePixels
