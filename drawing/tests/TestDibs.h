#pragma once
// Packed bitmaps for the tests of icons and the clipboard.

#include "afx/GlobalBlock.h"
#include "afx/WinRecords.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

// A packed 24-bit DIB of width x height in one colour, given as its blue, green and red bytes.
inline GlobalBlock SolidDib(int width, int height, BYTE blue = 0xFF, BYTE green = 0xFF, BYTE red = 0xFF)
{
  BITMAPINFOHEADER header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = 24;
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  std::vector<BYTE> bytes(sizeof header + stride * height, 0);
  std::memcpy(bytes.data(), &header, sizeof header);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      BYTE* pixel = bytes.data() + sizeof header + stride * row + static_cast<std::size_t>(column) * 3;
      pixel[0] = blue;
      pixel[1] = green;
      pixel[2] = red;
    }
  return GlobalBlock(std::move(bytes));
}
