// Rendering an object into a packed device-independent bitmap, as drawings make their icons.
#include "core/display/DibHelpers.h"
#include "core/display/DisplayMetricsSource.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/CBrush.h"
#include "gdi/objects/CPen.h"
#include "gdi/objects/Dib.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {
constexpr int kFitMarginPixels = 3;
constexpr std::size_t kHeaderSize = sizeof(BITMAPINFOHEADER);

// Colour table entries of a depth: 2, 16 or 256 for 1, 4 and 8 bits, none above.
std::size_t ColourTableEntries(WORD bitCount)
{
  return bitCount <= 8 ? std::size_t{1} << bitCount : 0;
}

// Bytes of the pixel rows: each row of bitCount x width bits padded to whole 32-bit words.
std::size_t ImageSize(WORD bitCount, int width, int height)
{
  // 64 bits: a row of 24 x 32767 bits and the whole image stay in range.
  const std::uint64_t rowBytes =
      (static_cast<std::uint64_t>(bitCount) * static_cast<std::uint64_t>(width) + 31) / 32 * 4;
  return static_cast<std::size_t>(rowBytes * static_cast<std::uint64_t>(height));
}

// Fills the bitmap with the background, outlines it in the border colour and draws the object
// fitted into it.
void Paint(kShape& shape, CBitmap& bitmap, int dpi, const kDgmScale& scale, COLORREF background, COLORREF border)
{
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  CDC dc = CDC::ForBitmap(bitmap, dpi);
  dc.SetMapMode(MM_TEXT);
  const CBrush previousBrush = dc.SelectObject(CBrush(background));
  const CPen previousPen = dc.SelectObject(CPen(PS_SOLID, 0, border));
  dc.Rectangle(0, 0, width, height);
  dc.SelectObject(previousBrush);
  dc.SelectObject(previousPen);

  SDC sdc(&dc, scale, true);
  sdc.Exec_FitRect(RECT{0, 0, width, height}, shape.Qry_Bounds(), kFitMarginPixels);
  shape.Draw(sdc);
}
}  // namespace

GlobalBlock kShape::Exec_RenderToDib(const kDgmScale& scale, int width, int height, COLORREF background,
                                     COLORREF border)
{
  // Without a display (headless) the picture is drawn at the depth of a normal screen.
  const std::optional<DisplayMetrics> display = QueryDisplayMetrics();
  const WORD bitCount = DibBitCountForDepth(display ? display->colorPlanes * display->bitsPerPixel : 24);
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(width, height, bitCount))
    return {};
  Paint(*this, bitmap, display ? display->dpiY : 96, scale, background, border);

  const Dib dib = Dib::FromBitmap(bitmap, bitCount);
  BITMAPINFOHEADER header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = bitCount;
  header.biSizeImage = static_cast<DWORD>(ImageSize(bitCount, width, height));
  const std::size_t tableBytes = ColourTableEntries(bitCount) * sizeof(RGBQUAD);
  GlobalBlock block(kHeaderSize + tableBytes + header.biSizeImage);
  BYTE* out = block.Data();
  std::memcpy(out, &header, kHeaderSize);
  // A 24-bit image has no colour table: copying nothing from an empty table must not touch its
  // (null) data, which memcpy may not be given.
  const std::size_t colours = std::min(dib.Colors().size() * sizeof(RGBQUAD), tableBytes);
  std::copy_n(reinterpret_cast<const BYTE*>(dib.Colors().data()), colours, out + kHeaderSize);
  const std::size_t rows = std::min<std::size_t>(dib.Bits().size(), header.biSizeImage);
  std::copy_n(dib.Bits().data(), rows, out + kHeaderSize + tableBytes);
  return block;
}
