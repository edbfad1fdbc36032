// Pictures from outside (a map capture's Base64 picture, a map server's reply, a symbol's icon, a
// casebook's attachment): the type guessed from the content alone and with a name, and the picture
// read from a memory source as the type guessed, its type matched to its depth; then loaded with the
// type left to the guess, which closes the source; then read as the .bmp file a symbol icon is,
// framed, mirrored and handed out. Every input ends in an image or a result code.

#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/kISImageExtended.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  ImageMemorySource source(std::span<const BYTE>(data, size));
  if (!source.IsOpen())
    return 0;
  CISImageEx::GuessFileType(source, "map.tga");
  const int type = CISImageEx::GuessFileType(source, nullptr);
  CISImageEx image;
  const int read = image.ReadSource(source, type);
  if (read == 0 && image.HasPixels()) {
    image.GetPixelColor(0, 0);
    image.GetPixelColor(image.GetWidth() - 1, image.GetHeight() - 1);
    image.MatchTypeToDepth(type);
  } else if (read != 0 && image.HasPixels()) {
    std::abort();  // a damaged picture leaves the image empty
  }
  CISImageEx guessed;
  ImageMemorySource guessedSource(std::span<const BYTE>(data, size));
  guessed.LoadFromSource(0, guessedSource);
  // The source stays the caller's only when nothing tells what it holds.
  if (guessedSource.IsOpen() != (type == 0))
    std::abort();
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
