#include "imaging/PsdWriter.h"

#include "imaging/ImageFileBytes.h"

#include <vector>

std::vector<BYTE> EncodePsd(int width, int height, int depth, std::span<const BYTE> pixels,
                            std::span<const RGBQUAD, 256> palette)
{
  constexpr unsigned kIndexedMode = 2;
  constexpr unsigned kRgbMode = 3;
  const int channels = depth == 24 ? 3 : 1;
  std::vector<BYTE> out;
  // Header: signature, version 1, six reserved bytes, channels, rows, columns, bits per channel, mode.
  out.insert(out.end(), {'8', 'B', 'P', 'S'});
  PutBig16(out, 1);
  out.insert(out.end(), 6, 0);
  PutBig16(out, static_cast<unsigned>(channels));
  PutBig32(out, static_cast<std::uint32_t>(height));
  PutBig32(out, static_cast<std::uint32_t>(width));
  PutBig16(out, 8);
  PutBig16(out, depth == 24 ? kRgbMode : kIndexedMode);
  // Colour mode data: the indexed palette as 256 reds, 256 greens, then 256 blues.
  if (depth == 24) {
    PutBig32(out, 0);
  } else {
    PutBig32(out, 768);
    for (const RGBQUAD& entry : palette)
      out.push_back(entry.rgbRed);
    for (const RGBQUAD& entry : palette)
      out.push_back(entry.rgbGreen);
    for (const RGBQUAD& entry : palette)
      out.push_back(entry.rgbBlue);
  }
  PutBig32(out, 0);  // image resources
  PutBig32(out, 0);  // layers and masks
  PutBig16(out, 0);  // raw image data, one whole plane per channel
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (int channel = 0; channel < channels; ++channel)
    for (std::size_t i = 0; i < count; ++i)
      out.push_back(pixels[i * channels + channel]);

  return out;
}
