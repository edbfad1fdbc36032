// Text drawn onto a picture's pixels: the glyphs are drawn black on a white mask of the picture's size,
// whose darkness then says how much of each pixel takes the text's colour.
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/CFont.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImagePixels.h"

#include <cstdint>

namespace {

constexpr COLORREF kMaskPaper = 0xFFFFFF;
constexpr COLORREF kMaskInk = 0x000000;

}  // namespace

int CISImageEx::DrawText(const char* text, const LOGFONT* font, const RECT* rect, UINT format, COLORREF colour)
{
  if (text == nullptr || font == nullptr || rect == nullptr)
    return 0;
  if (!HasPixels())
    return 5;
  CBitmap mask;
  if (!mask.CreateBitmap(m_width, m_height, 32))
    return 1;
  {
    CDC dc = CDC::ForBitmap(mask);
    dc.FillSolidRect(RECT{0, 0, m_width, m_height}, kMaskPaper);
    CFont face;
    if (!face.CreateFontIndirect(*font))
      return 5;
    dc.SelectObject(face);
    dc.SetTextColor(kMaskInk);
    dc.SetBkMode(TRANSPARENT);
    RECT area = *rect;
    dc.DrawText(text, area, format);
  }
  const std::uint32_t indexed = m_depth == 24 ? 0 : ImagePixels::ValueOf(*this, colour);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      // Coverage from 0 (paper) to 255 (ink), by the mask's darkness.
      const int coverage = 255 - GetRValue(mask.GetPixel(x, y));
      if (coverage == 0)
        continue;
      if (m_depth != 24) {
        if (coverage >= 128)
          ImagePixels::Write(*this, x, y, indexed);
        continue;
      }
      // Each channel moves from the pixel's value to the colour's by the coverage, rounded.
      const COLORREF under = GetPixelColor(x, y);
      const auto mix = [&](int shift) {
        const int a = static_cast<int>((under >> shift) & 0xFF);
        const int b = static_cast<int>((colour >> shift) & 0xFF);
        return static_cast<std::uint32_t>(a + ((b - a) * coverage + (b >= a ? 127 : -127)) / 255);
      };
      ImagePixels::Write(*this, x, y, mix(0) | (mix(8) << 8) | (mix(16) << 16));
    }
  return 0;
}
