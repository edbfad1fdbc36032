// Device-independent bitmaps: the packed block as a bitmap, as an image and as a .bmp file, the header
// with its colour table and rows given apart, and the sound ones read pixel by pixel and painted.

#include "afx/CMemFile.h"
#include "afx/GlobalBlock.h"
#include "afx/WinRecords.h"
#include "core/display/DibHelpers.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/Dib.h"
#include "imaging/CISImageEx.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace {

// Every pixel of a small bitmap, the corners of a large one.
void ReadPixels(const Dib& dib)
{
  const int width = dib.Width(), height = dib.Height();
  if (static_cast<std::int64_t>(width) * height <= 4096) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        dib.Pixel(x, y);
  } else {
    dib.Pixel(0, 0);
    dib.Pixel(width - 1, height - 1);
  }
}

void ReadPackedHelpers(std::span<const BYTE> packed)
{
  CheckDib(packed);
  DibNumColors(packed);
  GetDibPaletteSize(packed);
  FindDibBits(packed);
  DibWidth(packed);
  DibHeight(packed);
  const GlobalBlock block(packed.data(), packed.size());
  DibPalette palette;
  CreateDibPalette(block, palette);
  // Both the unscaled copy and the stretch, into a small target.
  CBitmap target(8, 8);
  CDC dc = CDC::ForBitmap(target);
  PaintDib(dc, RECT{0, 0, 8, 8}, block, RECT{0, 0, 8, 8}, &palette);
  PaintDib(dc, RECT{0, 0, 8, 8}, block, RECT{1, 1, 4, 3}, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::span<const std::uint8_t> bytes(data, size);
  if (auto dib = Dib::FromPacked(bytes)) {
    ReadPixels(*dib);
    dib->Packed();
  }
  ReadPackedHelpers(bytes);
  // A block the image takes holds a sound bitmap; any other leaves the image empty.
  CISImageEx image;
  const bool taken = image.FromDIB(GlobalBlock(data, size)) == 0;
  if (taken != image.HasPixels() || (taken && !Dib::FromPacked(bytes)))
    std::abort();

  CMemFile file(data, size);
  const GlobalBlock fromFile = ReadDibFile(file);
  if (!fromFile.IsNull())
    ReadPackedHelpers(std::span<const BYTE>(fromFile.Data(), fromFile.Size()));

  // The header alone, then the colour table and the rows split where the header's colour count says.
  if (size >= sizeof(BITMAPINFOHEADER)) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof header);
    const std::span<const std::uint8_t> rest = bytes.subspan(sizeof header);
    const std::size_t colorBytes =
        std::min<std::size_t>(rest.size() / sizeof(RGBQUAD), header.biClrUsed & 0x1FF) * sizeof(RGBQUAD);
    const std::span<const RGBQUAD> colors(reinterpret_cast<const RGBQUAD*>(rest.data()), colorBytes / sizeof(RGBQUAD));
    if (auto dib = Dib::FromParts(header, colors, rest.subspan(colorBytes)))
      ReadPixels(*dib);
  }
  return 0;
}
