// The exchange with packed DIBs, bitmaps, device contexts and data sources: what the clipboard, the
// casebooks' stored bitmaps and the window code hand to and take from an image.
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/Dib.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageDataSource.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <span>

namespace image_exchange {

// The clipboard's number of a packed DIB.
constexpr UINT kDibFormat = 8;

// Rows of a top-down 24-bit DIB (blue, green, red, padded to four bytes) from `top` and `left` on, as
// the rows of a 24-bit image of width x height.
std::vector<BYTE> RgbRowsOf(const Dib& dib, int left, int top, int width, int height)
{
  // Image rows are packed without padding, so a row is exactly width * 3 bytes. Nothing here
  // checks the rectangle against the DIB; the callers pass one that lies inside it.
  std::vector<BYTE> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  const std::size_t stride = dib.Stride();
  for (int y = 0; y < height; ++y) {
    // The two row lengths differ whenever width * 3 is not a multiple of four: a 5-pixel-wide DIB
    // steps 16 bytes per row, the image only 15.
    const std::uint8_t* from = dib.Bits().data() + static_cast<std::size_t>(top + y) * stride + 3 * left;
    BYTE* to = rgb.data() + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      to[3 * x] = from[3 * x + 2];
      to[3 * x + 1] = from[3 * x + 1];
      to[3 * x + 2] = from[3 * x];
    }
  }
  return rgb;
}

}  // namespace image_exchange

// An empty block means no pixels, an unsupported depth such as 1 bit, or parts that Dib refused.
// ToBitmap takes it as the cue to convert first.
GlobalBlock CISImageEx::ToDIB() const
{
  if (!HasPixels() || (m_depth != 8 && m_depth != 24))
    return {};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = m_width;
  // A positive height declares the rows bottom-up, which is why the loop below writes them in
  // reverse.
  header.biHeight = m_height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(m_depth);
  header.biCompression = 0;
  header.biClrUsed = m_depth == 8 ? static_cast<DWORD>(m_colorCount) : 0;
  const std::size_t stride = Dib::StrideFor(m_width, m_depth);
  header.biSizeImage = static_cast<DWORD>(stride * m_height);
  // Bottom-up rows padded to four bytes: palette indexes, or blue, green, red.
  std::vector<std::uint8_t> bits(stride * m_height, 0);
  for (int y = 0; y < m_height; ++y) {
    const BYTE* source = m_pixels.data() + static_cast<std::size_t>(y) * GetRowStride();
    std::uint8_t* target = bits.data() + static_cast<std::size_t>(m_height - 1 - y) * stride;
    if (m_depth == 8) {
      std::copy_n(source, m_width, target);
      continue;
    }
    for (int x = 0; x < m_width; ++x) {
      target[3 * x] = source[3 * x + 2];
      target[3 * x + 1] = source[3 * x + 1];
      target[3 * x + 2] = source[3 * x];
    }
  }
  const std::span<const RGBQUAD> colours(m_palette.data(), m_depth == 8 ? static_cast<std::size_t>(m_colorCount) : 0);
  const std::optional<Dib> dib = Dib::FromParts(header, colours, bits);
  return dib ? GlobalBlock(dib->Packed()) : GlobalBlock();
}

// The result is 24-bit whatever the block's depth, since each pixel is read as a colour. The old
// picture is released before the block is checked, so a failure does not preserve it.
int CISImageEx::FromDIB(const GlobalBlock& dib)
{
  Free();
  if (dib.IsNull())
    return 5;
  const auto loaded = Dib::FromPacked(std::span<const std::uint8_t>(dib.Data(), dib.Size()));
  if (!loaded)
    return 5;
  const int result = Create(loaded->Width(), loaded->Height(), 24);
  if (result != 0)
    return result;
  for (int y = 0; y < m_height; ++y) {
    BYTE* row = m_pixels.data() + static_cast<std::size_t>(y) * GetRowStride();
    for (int x = 0; x < m_width; ++x) {
      const COLORREF colour = loaded->Pixel(x, y);
      row[3 * x] = GetRValue(colour);
      row[3 * x + 1] = GetGValue(colour);
      row[3 * x + 2] = GetBValue(colour);
    }
  }
  m_colorCount = 0;
  m_name = "memory";
  return 0;
}

int CISImageEx::FromHBITMAP(const CBitmap& bitmap)
{
  Free();
  if (!bitmap.IsValid())
    return 5;
  try {
    const Dib dib = Dib::FromBitmap(bitmap, 24, true);
    return AttachBuffer(image_exchange::RgbRowsOf(dib, 0, 0, dib.Width(), dib.Height()), dib.Width(), dib.Height(), 24,
                        0, nullptr);
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

int CISImageEx::FromDC(CDC& dc, int left, int top, int right, int bottom)
{
  Free();
  const CBitmap& surface = dc.GetCurrentBitmap();
  if (!surface.IsValid())
    return 10;
  // Right and bottom are exclusive and the rectangle is refused rather than clipped: on a surface
  // 100 wide, right may be 100 but not 101.
  if (left < 0 || top < 0 || right <= left || bottom <= top || right > surface.Width() || bottom > surface.Height())
    return 5;
  try {
    // The whole surface is converted even for a small rectangle; only the copy that follows is
    // limited to it.
    const Dib dib = Dib::FromBitmap(surface, 24, true);
    return AttachBuffer(image_exchange::RgbRowsOf(dib, left, top, right - left, bottom - top), right - left,
                        bottom - top, 24, 0, nullptr);
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

int CISImageEx::ToBitmap(CBitmap& bitmap) const
{
  if (!HasPixels())
    return 5;
  // 1-bit pictures go through their 8-bit form, which a DIB can hold.
  GlobalBlock packed = ToDIB();
  // Pixels are known to exist here, so the 8-bit detour is for depths ToDIB does not take.
  if (packed.IsNull()) {
    CISImageEx wide;
    if (const int result = ConvertTo8BitInto(wide, nullptr, 0); result != 0)
      return result;
    packed = wide.ToDIB();
  }
  const std::optional<Dib> dib = Dib::FromPacked(std::span<const std::uint8_t>(packed.Data(), packed.Size()));
  if (!dib)
    return 1;
  CBitmap made = dib->ToBitmap();
  if (!made.IsValid())
    return 1;
  // Assigned only once everything has succeeded, so the caller's bitmap is untouched on every
  // error return.
  bitmap = made;
  return 0;
}

// Unlike ToBitmap, this does not convert a 1-bit picture: it returns 5 and caches nothing.
int CISImageEx::CopyToDataSource(ImageDataSource& source) const
{
  GlobalBlock dib = ToDIB();
  if (dib.IsNull())
    return 5;
  source.CacheGlobalData(image_exchange::kDibFormat, std::move(dib));
  return 0;
}
