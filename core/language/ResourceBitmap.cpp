#include "core/language/ResourceBitmap.h"

#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

#include <cstdint>
#include <span>
#include <vector>

namespace {
// The bit depth and colour type of the IHDR chunk that follows every PNG's signature.
constexpr std::size_t kPngBitDepthAt = 24;
constexpr std::size_t kPngColourTypeAt = 25;
constexpr std::uint8_t kPngGreyscale = 0;
constexpr std::uint8_t kPngPalette = 3;

// A greyscale or palette picture of one bit per pixel, as the fill patterns are stored.
bool IsOneBitPng(std::span<const std::uint8_t> png)
{
  return png.size() > kPngColourTypeAt && png[kPngBitDepthAt] == 1 &&
         (png[kPngColourTypeAt] == kPngGreyscale || png[kPngColourTypeAt] == kPngPalette);
}

// The decoded picture as a one-bit bitmap: light pixels set (white), dark ones clear (black).
CBitmap AsMonochrome(const CBitmap& picture)
{
  const int width = picture.Width();
  const int height = picture.Height();
  // Rows padded to 16 bits, the leftmost pixel in the highest bit.
  const std::size_t stride = (static_cast<std::size_t>(width) + 15) / 16 * 2;
  std::vector<BYTE> bits(stride * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (CBitmap::Monochrome(picture.GetPixel(x, y)) != 0)
        bits[stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x) / 8] |=
            static_cast<BYTE>(0x80 >> (x % 8));
  CBitmap monochrome;
  return monochrome.CreateMonochrome(width, height, bits.data(), bits.size()) ? monochrome : CBitmap();
}
}  // namespace

CBitmap LoadResourceBitmap(UINT number)
{
  const auto library = CurrentResourceLibrary();
  if (!library)
    return {};
  const auto png = library->Find(ResourceKind::Bitmap, number);
  if (!png)
    return {};
  CBitmap picture = CBitmap::ReadPng(*png);
  return picture.IsValid() && IsOneBitPng(*png) ? AsMonochrome(picture) : picture;
}
