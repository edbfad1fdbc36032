/*
 * Holds a picture as tightly packed rows of 1, 8 or 24 bits per pixel, together with a palette and
 * the attributes used for reading and saving. Create, AttachBuffer, TakeOver and CopyFrom give it
 * pixels, and they check their input before they drop the old picture. Width, height, depth and
 * buffer must agree, since the row stride is computed from them and not stored. Methods that can
 * fail return 0 on success, 5 for input they refuse and 1 when memory runs out.
 */
#include "imaging/CISImageEx.h"

#include "afx/TextUtil.h"

#include <algorithm>
#include <new>
#include <utility>

// Clears the pixels and the sizes only. Palette entries, type code, resolutions and save options
// stay as they were.
void CISImageEx::Free()
{
  m_pixels = PixelBuffer();
  m_width = 0;
  m_height = 0;
  m_depth = 0;
  m_colorCount = 0;
}

int CISImageEx::GetFileTypeFromExtension(const std::string& name)
{
  static const std::pair<const char*, int> kExtensions[] = {
      {".bmp", ImageType::kBmp},   {".wbmp", ImageType::kWbmp}, {".wbm", ImageType::kWbmp}, {".tga", ImageType::kTarga},
      {".jpeg", ImageType::kJpeg}, {".jpg", ImageType::kJpeg},  {".tif", ImageType::kTiff}, {".tiff", ImageType::kTiff},
      {".pcx", ImageType::kPcx},   {".gif", ImageType::kGif},   {".png", ImageType::kPng},  {".wmf", ImageType::kWmf},
      {".emf", ImageType::kEmf},   {".psd", ImageType::kPsd}};
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos)
    return 0;
  // The extension runs from the last dot to the end, dot included, so "a.b.JPG" is looked up as
  // ".JPG". A dot in a folder name, as in "x.y/file", gives ".y/file", which matches nothing and
  // returns 0.
  const std::string extension = name.substr(dot);
  for (const auto& [text, type] : kExtensions)
    if (TextUtil::EqualsNoCase(extension, text))
      return type;
  return 0;
}

int CISImageEx::Create(int width, int height, int depth)
{
  const int result = Allocate(width, height, depth);
  if (result == 0)
    std::fill(m_pixels.begin(), m_pixels.end(), BYTE{0});
  return result;
}

// Refused arguments leave the current picture alone, but it is freed before the new buffer is
// requested, so a result of 1 leaves the object empty. A 1-bit row is rounded up to whole bytes:
// width 10 takes (10 + 7) / 8 = 2.
int CISImageEx::Allocate(int width, int height, int depth)
{
  if (width <= 0 || height <= 0 || (depth != 1 && depth != 8 && depth != 24))
    return 5;
  Free();
  // 64-bit byte count: the stride times the rows, never wrapping for large sides.
  const std::size_t stride = depth == 1 ? (static_cast<std::size_t>(width) + 7) / 8
                                        : static_cast<std::size_t>(width) * static_cast<std::size_t>(depth / 8);
  try {
    m_pixels = PixelBuffer(stride * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return 1;
  }
  m_width = width;
  m_height = height;
  m_depth = depth;
  // Gives 2 colours for 1 bit, 256 for 8 bits and 0 for 24 bits, which uses no palette.
  m_colorCount = depth <= 8 ? 1 << depth : 0;
  return 0;
}

int CISImageEx::AttachBuffer(std::vector<BYTE> pixels, int width, int height, int depth, int colorCount,
                             const RGBQUAD* palette)
{
  if (pixels.empty() || width <= 0 || height <= 0 || (depth != 1 && depth != 8 && depth != 24))
    return 5;
  // 64-bit byte count of the rows the size and depth need.
  const std::size_t stride = depth == 1 ? (static_cast<std::size_t>(width) + 7) / 8
                                        : static_cast<std::size_t>(width) * static_cast<std::size_t>(depth / 8);
  // The size must match exactly, as rows carry no padding: 10 by 3 pixels at 1 bit need 2 * 3 = 6
  // bytes.
  if (pixels.size() != stride * static_cast<std::size_t>(height))
    return 5;
  Free();
  m_pixels = PixelBuffer(std::move(pixels));
  m_width = width;
  m_height = height;
  m_depth = depth;
  m_colorCount = std::clamp(colorCount, 0, 256);
  // The clamp above keeps this copy inside the 256 entries. With a null palette the earlier
  // entries remain, though the colour count is new.
  if (palette != nullptr)
    std::copy_n(palette, m_colorCount, m_palette.begin());
  return 0;
}

// The other picture is emptied once its pixels have moved. It must be a different object, because
// Free drops this one's pixels first. Name, compression, quality and save resolution are not taken
// over.
int CISImageEx::TakeOver(CISImageEx& other)
{
  if (!other.HasPixels())
    return 5;
  Free();
  m_pixels = std::move(other.m_pixels);
  m_width = other.m_width;
  m_height = other.m_height;
  m_depth = other.m_depth;
  m_colorCount = other.m_colorCount;
  m_palette = other.m_palette;
  m_typeCode = other.m_typeCode;
  m_readResX = other.m_readResX;
  m_readResY = other.m_readResY;
  m_readResUnit = other.m_readResUnit;
  other.Free();
  return 0;
}

// The save resolution is not among the copied values; it has to be set on its own.
void CISImageEx::CopyAttributes(const CISImageEx& other)
{
  m_readResX = other.m_readResX;
  m_readResY = other.m_readResY;
  m_readResUnit = other.m_readResUnit;
  m_name = other.m_name;
  m_reserved = other.m_reserved;
  m_typeCode = other.m_typeCode;
  m_tiffCompression = other.m_tiffCompression;
  m_jpegQuality = other.m_jpegQuality;
  m_bmpRunLength = other.m_bmpRunLength;
}

// This changes the depth but not the pixels. The stride follows m_depth, so the buffer has to be
// in the layout of the new depth before pixels are read.
void CISImageEx::CopyPaletteAndAttributes(const CISImageEx& other)
{
  CopyAttributes(other);
  m_palette = other.m_palette;
  m_colorCount = other.m_colorCount;
  m_depth = other.m_depth;
}

int CISImageEx::CopyFrom(const CISImageEx& other)
{
  const int result = Create(other.m_width, other.m_height, other.m_depth);
  if (result != 0)
    return result;
  // Create has set a colour count from the depth alone, so the source's own count has to be
  // assigned after it.
  m_pixels = other.m_pixels;
  m_palette = other.m_palette;
  m_colorCount = other.m_colorCount;
  CopyAttributes(other);
  return 0;
}

// Gives one byte per pixel without row padding, for pictures of 1 or 8 bits. In 1-bit rows the
// leftmost pixel is the highest bit: x = 10 is read from byte 1, shifted right by 7 - 2 = 5.
std::vector<BYTE> CISImageEx::IndexRows() const
{
  std::vector<BYTE> indexes(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
  const int stride = GetRowStride();
  for (int y = 0; y < m_height; ++y) {
    const BYTE* row = m_pixels.data() + static_cast<std::size_t>(y) * stride;
    BYTE* to = indexes.data() + static_cast<std::size_t>(y) * m_width;
    for (int x = 0; x < m_width; ++x)
      to[x] = m_depth == 8 ? row[x] : static_cast<BYTE>((row[x / 8] >> (7 - x % 8)) & 1);
  }
  return indexes;
}

// Must follow the same formula as the buffer size in Allocate and AttachBuffer, or rows would be
// read at the wrong offsets.
int CISImageEx::GetRowStride() const
{
  switch (m_depth) {
  case 1:
    return (m_width + 7) / 8;
  case 8:
    return m_width;
  case 24:
    return 3 * m_width;
  default:
    return 0;
  }
}

void CISImageEx::SetPalette(const std::array<RGBQUAD, 256>& palette, int colorCount)
{
  m_palette = palette;
  m_colorCount = std::clamp(colorCount, 0, 256);
}

void CISImageEx::SetSaveResolution(double x, double y, int unit)
{
  m_saveResX = x;
  m_saveResY = y;
  m_saveResUnit = unit;
}

COLORREF CISImageEx::GetPixelColor(int x, int y) const
{
  if (!HasPixels() || x < 0 || y < 0 || x >= m_width || y >= m_height)
    return 0;
  const BYTE* row = m_pixels.data() + static_cast<std::size_t>(y) * GetRowStride();
  if (m_depth == 24) {
    // 24-bit pixels are stored as red, green, blue, so they go to RGB in that order.
    const BYTE* p = row + 3 * x;
    return RGB(p[0], p[1], p[2]);
  }
  const int index = m_depth == 8 ? row[x] : (row[x / 8] >> (7 - x % 8)) & 1;
  const RGBQUAD& entry = m_palette[index];
  return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

// Both corners belong to the cut, so left 2 and right 5 give 4 columns. Swapped sides are put in
// order first; a rectangle reaching outside the picture is refused, not trimmed.
int CISImageEx::Crop(RECT rect)
{
  if (!HasPixels())
    return 5;
  if (rect.left > rect.right)
    std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom)
    std::swap(rect.top, rect.bottom);
  if (rect.left < 0 || rect.top < 0 || rect.right >= m_width || rect.bottom >= m_height)
    return 5;
  // The cut is built in a separate picture, so a failed allocation leaves this one whole.
  CISImageEx part;
  const int result = part.Create(rect.right - rect.left + 1, rect.bottom - rect.top + 1, m_depth);
  if (result != 0)
    return result;
  const int stride = GetRowStride();
  const int partStride = part.GetRowStride();
  for (int y = 0; y < part.m_height; ++y) {
    const BYTE* from = m_pixels.data() + static_cast<std::size_t>(rect.top + y) * stride;
    BYTE* to = part.m_pixels.data() + static_cast<std::size_t>(y) * partStride;
    if (m_depth == 1) {
      std::fill(to, to + partStride, BYTE{0});
      for (int x = 0; x < part.m_width; ++x) {
        const int source = rect.left + x;
        // The cut may start inside a byte, so bits move one at a time: with left = 3, the first
        // pixel comes from bit 4 of byte 0 and lands in bit 7. Only set bits are written, which is
        // why the row must start at zero.
        if ((from[source / 8] >> (7 - source % 8)) & 1)
          to[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
      }
    } else {
      const int bytes = m_depth / 8;
      // partStride is exactly the cut's width in bytes, as these rows have no padding.
      std::copy_n(from + static_cast<std::size_t>(rect.left) * bytes, partStride, to);
    }
  }
  // Only pixels and size are taken from the cut; depth, palette and attributes are still those of
  // this picture.
  m_pixels = std::move(part.m_pixels);
  m_width = part.m_width;
  m_height = part.m_height;
  return 0;
}
