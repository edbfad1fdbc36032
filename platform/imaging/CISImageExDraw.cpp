// Drawing a picture onto a device context, through the packed DIB the device contexts draw.
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/Dib.h"
#include "imaging/CISImageEx.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

int CISImageEx::StretchDraw(CDC& dc, const RECT& rect) const
{
  if (!HasPixels())
    return 5;
  GlobalBlock packed = ToDIB();
  if (packed.IsNull()) {
    // 1 and 8-bit pictures are drawn in their 24-bit colours.
    CISImageEx wide;
    if (const int created = wide.Create(m_width, m_height, 24); created != 0)
      return created;
    const std::vector<BYTE> rgb = ToBitmap();
    std::copy(rgb.begin(), rgb.end(), wide.GetPixels());
    packed = wide.ToDIB();
  }
  const std::optional<Dib> dib = Dib::FromPacked(std::span<const std::uint8_t>(packed.Data(), packed.Size()));
  if (!dib)
    return 5;
  const int lines = dc.StretchDIBits(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0,
                                     dib->Width(), dib->Height(), *dib, SRCCOPY);
  return lines != 0 ? 0 : 5;
}

int CISImageEx::Draw(CDC& dc, int x, int y) const
{
  return StretchDraw(dc, RECT{x, y, x + m_width, y + m_height});
}

int CISImageEx::DrawTransparent(CDC& dc, int x, int y, COLORREF transparent) const
{
  if (!HasPixels() || m_depth != 24)
    return 5;
  // Pixel by pixel, so that the surface keeps its own colour wherever the picture is transparent.
  const COLORREF key = transparent & 0xFFFFFF;
  for (int row = 0; row < m_height; ++row)
    for (int column = 0; column < m_width; ++column) {
      const COLORREF colour = GetPixelColor(column, row);
      if (colour != key)
        dc.SetPixel(x + column, y + row, colour);
    }
  return 0;
}
