#include "imaging/PsdWriter.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void Put16(std::vector<BYTE>& out, unsigned value)
{
  out.push_back(static_cast<BYTE>(value >> 8));
  out.push_back(static_cast<BYTE>(value));
}

void Put32(std::vector<BYTE>& out, std::uint32_t value)
{
  Put16(out, value >> 16);
  Put16(out, value & 0xFFFF);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool WritePsd(const std::string& path, int width, int height, int depth, std::span<const BYTE> pixels,
              std::span<const RGBQUAD, 256> palette)
{
  constexpr unsigned kIndexedMode = 2;
  constexpr unsigned kRgbMode = 3;
  const int channels = depth == 24 ? 3 : 1;
  std::vector<BYTE> out;
  // Header: signature, version 1, six reserved bytes, channels, rows, columns, bits per channel, mode.
  out.insert(out.end(), {'8', 'B', 'P', 'S'});
  Put16(out, 1);
  out.insert(out.end(), 6, 0);
  Put16(out, static_cast<unsigned>(channels));
  Put32(out, static_cast<std::uint32_t>(height));
  Put32(out, static_cast<std::uint32_t>(width));
  Put16(out, 8);
  Put16(out, depth == 24 ? kRgbMode : kIndexedMode);
  // Colour mode data: the indexed palette as 256 reds, 256 greens, then 256 blues.
  if (depth == 24) {
    Put32(out, 0);
  } else {
    Put32(out, 768);
    for (const RGBQUAD& entry : palette)
      out.push_back(entry.rgbRed);
    for (const RGBQUAD& entry : palette)
      out.push_back(entry.rgbGreen);
    for (const RGBQUAD& entry : palette)
      out.push_back(entry.rgbBlue);
  }
  Put32(out, 0);  // image resources
  Put32(out, 0);  // layers and masks
  Put16(out, 0);  // raw image data, one whole plane per channel
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (int channel = 0; channel < channels; ++channel)
    for (std::size_t i = 0; i < count; ++i)
      out.push_back(pixels[i * channels + channel]);

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file)
    return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
  return std::fclose(file.release()) == 0 && written;
}
