#pragma once
// The pictures of the processor's tests: written in bands of colours, read back pixel by pixel.

#include "imaging/MagickSetup.h"
#include "pictrel/PictrelValues.h"

#include <Magick++.h>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace pictrel::fixtures {

// A band of a picture: columns `from` to `to` (exclusive) in a colour.
struct Band {
  int from = 0;
  int to = 0;
  Rgb colour;
};

// A picture of the size in one colour, with bands of others.
inline void WritePicture(const std::filesystem::path& file, int width, int height, Rgb colour,
                         std::initializer_list<Band> bands = {})
{
  InitializeImaging();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Rgb pixel = colour;
      for (const Band& band : bands)
        if (x >= band.from && x < band.to)
          pixel = band.colour;
      unsigned char* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      out[0] = pixel.red;
      out[1] = pixel.green;
      out[2] = pixel.blue;
    }
  Magick::Image picture(width, height, "RGB", Magick::CharPixel, rgb.data());
  picture.write(file.string());
}

// The colour of the pixel of a written picture.
inline Rgb PixelAt(const Magick::Image& picture, int x, int y)
{
  const Magick::ColorRGB colour = picture.pixelColor(x, y);
  const auto byte = [](double channel) { return static_cast<std::uint8_t>(channel * 255.0 + 0.5); };
  return {byte(colour.red()), byte(colour.green()), byte(colour.blue())};
}

// Whether two colours differ by no more than the tolerance in any channel (JPEG output is not exact).
inline bool Near(Rgb one, Rgb other, int tolerance = 40)
{
  const auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  return close(one.red, other.red) && close(one.green, other.green) && close(one.blue, other.blue);
}

}  // namespace pictrel::fixtures
