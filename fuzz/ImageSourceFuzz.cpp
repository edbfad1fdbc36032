// Pictures from outside (a map capture's Base64 picture, a map server's reply): the type guessed from
// the content alone and with a name, and the picture read from a memory source as the type guessed.

#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"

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
  return 0;
}
