// Pictures from outside (a map capture's Base64 picture, a map server's reply, a symbol's icon): the
// type guessed from the content alone and with a name, and the picture read from a memory source as
// the type guessed; then read as the .bmp file a symbol icon is, framed, mirrored and handed out.

#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/kISImageExtended.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  ImageMemorySource source(std::span<const BYTE>(data, size));
  if (!source.IsOpen())
    return 0;
  CISImageEx::GuessFileType(source, "map.tga");
  const int type = CISImageEx::GuessFileType(source, nullptr);
  CISImageEx image;
  if (image.ReadSource(source, type) == 0 && image.HasPixels()) {
    image.GetPixelColor(0, 0);
    image.GetPixelColor(image.GetWidth() - 1, image.GetHeight() - 1);
  }
  // Symbol icons are small; the pixel cap of the reader still lets through pictures whose copies
  // would only slow the run down.
  constexpr long long kMaxIconPixels = 1 << 20;
  kISImageExtended icon;
  ImageMemorySource iconSource(std::span<const BYTE>(data, size));
  if (icon.LoadFromSource(ImageType::kBmp, iconSource) == 0 &&
      static_cast<long long>(icon.GetWidth()) * icon.GetHeight() <= kMaxIconPixels)
  {
    icon.DrawBorder();
    icon.FlipHorizontal();
    icon.ToBitmap();
  }
  return 0;
}
