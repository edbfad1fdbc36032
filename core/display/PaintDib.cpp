#include "afx/WinRecords.h"
#include "core/display/DibHelpers.h"
#include "gdi/CDC.h"
#include "gdi/Dib.h"
#include "gdi/GdiConstants.h"

#include <optional>

namespace {

// The bitmap as the drawing layer takes it; a core header becomes an info header.
std::optional<Dib> ToDib(std::span<const BYTE> bytes, const DibLayout& layout)
{
  if (!layout.coreHeader)
    return Dib::FromPacked(bytes);
  BITMAPINFOHEADER header;
  header.biWidth = layout.width;
  header.biHeight = layout.height;
  header.biBitCount = layout.bitCount;
  header.biClrUsed = layout.colors;
  std::vector<RGBQUAD> colors(layout.colors);
  for (DWORD i = 0; i < layout.colors; ++i) {
    const BYTE* entry = bytes.data() + layout.tableOffset + 3 * i;
    colors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
  }
  return Dib::FromParts(header, colors, bytes.subspan(layout.bitsOffset, layout.bitsSize));
}

}  // namespace

void PaintDib(CDC& dc, const RECT& destination, const GlobalBlock& dib, const RECT& source, const DibPalette*)
{
  if (dib.IsNull())
    return;
  const std::span<const BYTE> bytes(dib.Data(), dib.Size());
  const auto layout = CheckDib(bytes);
  if (!layout)
    return;
  const auto image = ToDib(bytes, *layout);
  if (!image)
    return;
  dc.SetStretchBltMode(COLORONCOLOR);
  const int destWidth = destination.right - destination.left;
  const int destHeight = destination.bottom - destination.top;
  const int sourceWidth = source.right - source.left;
  const int sourceHeight = source.bottom - source.top;
  if (destWidth == sourceWidth && destHeight == sourceHeight) {
    dc.SetDIBitsToDevice(destination.left, destination.top, destWidth, destHeight, source.left,
                         image->Height() - source.bottom, 0, image->Height(), *image);
  } else {
    dc.StretchDIBits(destination.left, destination.top, destWidth, destHeight, source.left, source.top, sourceWidth,
                     sourceHeight, *image, SRCCOPY);
  }
}
