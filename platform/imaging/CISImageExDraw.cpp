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
