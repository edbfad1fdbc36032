#include "gdi/objects/CBrush.h"

#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/Dib.h"

#include <algorithm>
#include <vector>

bool CBrush::CreateSolidBrush(COLORREF color)
{
  *this = CBrush();
  valid_ = true;
  style_ = BS_SOLID;
  color_ = color & 0x00FFFFFF;
  return true;
}

bool CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
    return false;
  *this = CBrush();
  valid_ = true;
  style_ = BS_HATCHED;
  color_ = color & 0x00FFFFFF;
  hatch_ = hatch;
  return true;
}

bool CBrush::CreateBrushIndirect(const LOGBRUSH& logBrush)
{
  switch (logBrush.lbStyle) {
  case BS_SOLID:
    return CreateSolidBrush(logBrush.lbColor);
  case BS_HOLLOW:
    return CreateHollowBrush();
  case BS_HATCHED:
    return CreateHatchBrush(static_cast<int>(logBrush.lbHatch), logBrush.lbColor);
  default:
    return false;
  }
}

bool CBrush::CreatePatternBrush(const CBitmap& pattern)
{
  if (!pattern.IsValid())
    return false;
  *this = CBrush();
  valid_ = true;
  style_ = BS_PATTERN;
  // The brush keeps the pattern as it was when made, as a copy of its own.
  pattern_ = pattern.Clone();
  return true;
}

bool CBrush::CreateDIBPatternBrush(const Dib& pattern)
{
  if (pattern.BitCount() != 1)
    return CreatePatternBrush(pattern.ToBitmap());
  // A one-bit DIB is kept as its bits (index 1 white) and its two colours, so a one-bit device can
  // still paint it in the text and background colours.
  const int width = pattern.Width();
  const int height = pattern.Height();
  const std::size_t stride = (static_cast<std::size_t>(width) + 15) / 16 * 2;
  std::vector<BYTE> bits(stride * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pattern.Bits().data() + pattern.Stride() * (pattern.TopDown() ? y : height - 1 - y);
    std::copy(row, row + stride, bits.begin() + static_cast<std::ptrdiff_t>(stride * y));
  }
  CBitmap bitmap;
  if (!bitmap.CreateMonochrome(width, height, bits.data(), bits.size()) || !CreatePatternBrush(bitmap))
    return false;
  auto color = [&pattern](std::size_t index) -> COLORREF {
    if (index >= pattern.Colors().size())
      return 0;
    const RGBQUAD& q = pattern.Colors()[index];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
  };
  patternColors_ = {color(0), color(1)};
  return true;
}

bool CBrush::CreateHollowBrush()
{
  *this = CBrush();
  valid_ = true;
  style_ = BS_NULL;
  return true;
}
