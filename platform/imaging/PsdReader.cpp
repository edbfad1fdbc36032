#include "imaging/PsdReader.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace psd_reader {

// A reader of big-endian numbers that stops at the end of the bytes.
class Cursor {
public:
  explicit Cursor(std::span<const BYTE> bytes) : m_bytes(bytes) {}

  std::optional<std::uint32_t> Read(std::size_t width)
  {
    if (m_at + width > m_bytes.size())
      return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
      value = value << 8 | m_bytes[m_at + i];
    m_at += width;
    return value;
  }
  bool Skip(std::size_t count)
  {
    if (count > m_bytes.size() - m_at)
      return false;
    m_at += count;
    return true;
  }
  std::span<const BYTE> Rest() const { return m_bytes.subspan(m_at); }

private:
  std::span<const BYTE> m_bytes;
  std::size_t m_at = 0;
};

// Unpacks one PackBits row of `size` bytes from `in`, which moves past it; false when the row runs
// past the bytes or past its size.
bool UnpackRow(Cursor& in, std::size_t packedSize, BYTE* row, std::size_t size)
{
  std::size_t filled = 0;
  for (std::size_t used = 0; used < packedSize && filled < size;) {
    const auto header = in.Read(1);
    if (!header)
      return false;
    ++used;
    const int count = static_cast<std::int8_t>(*header);
    if (count >= 0) {
      // A literal run of count + 1 bytes.
      for (int i = 0; i <= count; ++i) {
        const auto value = in.Read(1);
        if (!value || filled >= size)
          return false;
        row[filled++] = static_cast<BYTE>(*value);
        ++used;
      }
    } else if (count != -128) {
      // One byte repeated 1 - count times.
      const auto value = in.Read(1);
      if (!value || filled + static_cast<std::size_t>(1 - count) > size)
        return false;
      ++used;
      for (int i = 0; i < 1 - count; ++i)
        row[filled++] = static_cast<BYTE>(*value);
    }
  }
  return filled == size;
}

}  // namespace psd_reader

bool ReadPsd(std::span<const BYTE> bytes, long long maxPixels, PsdPicture& picture)
{
  using namespace psd_reader;
  Cursor in(bytes);
  // Header: signature, version 1, six reserved bytes, channels, rows, columns, bits a channel, mode.
  if (bytes.size() < 26 || bytes[0] != '8' || bytes[1] != 'B' || bytes[2] != 'P' || bytes[3] != 'S')
    return false;
  in.Skip(4);
  const auto version = in.Read(2);
  in.Skip(6);
  const auto channels = in.Read(2);
  const auto height = in.Read(4);
  const auto width = in.Read(4);
  const auto depth = in.Read(2);
  const auto mode = in.Read(2);
  if (!mode || *version != 1 || *channels < 1 || *channels > 56 || *width < 1 || *height < 1 || *width > 30000 ||
      *height > 30000)
    return false;
  const bool bitmap = *mode == 0;
  if ((bitmap && *depth != 1) || (!bitmap && *depth != 8) ||
      (*mode != 0 && *mode != 1 && *mode != 2 && *mode != 3 && *mode != 8))
    return false;
  const std::uint32_t colourPlanes = *mode == 3 ? 3 : 1;
  if (*channels < colourPlanes || static_cast<long long>(*width) * *height > maxPixels)
    return false;
  // Colour mode data: an indexed picture's palette as 256 reds, 256 greens and 256 blues.
  const auto modeData = in.Read(4);
  if (!modeData)
    return false;
  const std::span<const BYTE> table = in.Rest().first(std::min<std::size_t>(*modeData, in.Rest().size()));
  if (*mode == 2 && table.size() < 768)
    return false;
  picture.palette = {};
  for (int i = 0; i < 256; ++i)
    picture.palette[i] =
        *mode == 2 ? RGBQUAD{table[512 + i], table[256 + i], table[i], 0} : RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
  // Image resources and the layers and masks are skipped.
  if (!in.Skip(*modeData))
    return false;
  for (int section = 0; section < 2; ++section) {
    const auto length = in.Read(4);
    if (!length || !in.Skip(*length))
      return false;
  }
  const auto compression = in.Read(2);
  if (!compression || *compression > 1)
    return false;
  // Planar rows of the merged picture: every row of the first channel, then of the next.
  const std::size_t rowBytes = bitmap ? (*width + 7) / 8 : *width;
  const std::size_t rows = static_cast<std::size_t>(*height);
  std::vector<std::uint32_t> packedSizes;
  if (*compression == 1) {
    packedSizes.resize(rows * *channels);
    for (std::uint32_t& size : packedSizes) {
      const auto value = in.Read(2);
      if (!value)
        return false;
      size = *value;
    }
  }
  std::vector<BYTE> planes(rowBytes * rows * colourPlanes);
  for (std::uint32_t plane = 0; plane < colourPlanes; ++plane)
    for (std::size_t y = 0; y < rows; ++y) {
      BYTE* row = planes.data() + (plane * rows + y) * rowBytes;
      if (*compression == 0) {
        const std::span<const BYTE> raw = in.Rest();
        if (raw.size() < rowBytes)
          return false;
        std::copy_n(raw.begin(), rowBytes, row);
        in.Skip(rowBytes);
      } else if (!UnpackRow(in, packedSizes[plane * rows + y], row, rowBytes)) {
        return false;
      }
    }
  picture.width = static_cast<int>(*width);
  picture.height = static_cast<int>(*height);
  picture.mode = static_cast<int>(*mode);
  const std::size_t pixels = static_cast<std::size_t>(*width) * rows;
  picture.pixels.assign(pixels * colourPlanes, 0);
  for (std::size_t i = 0; i < pixels; ++i) {
    if (colourPlanes == 3) {
      for (std::size_t c = 0; c < 3; ++c)
        picture.pixels[3 * i + c] = planes[c * pixels + i];
    } else if (bitmap) {
      // Bits of a row, the leftmost in the high bit.
      const std::size_t y = i / *width, x = i % *width;
      picture.pixels[i] = (planes[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
    } else {
      picture.pixels[i] = planes[i];
    }
  }
  return true;
}
