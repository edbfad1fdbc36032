// Loading a picture file whole, resampling, widening to 24 bits and handing the pixels out as a
// packed DIB: what the picture palettes make their icons with.
#include "gdi/objects/Dib.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace {
// Larger files are no pictures this wrapper reads: its pixel limit is reached long before.
constexpr std::uintmax_t kMaxFileBytes = 512ull * 1024 * 1024;

// The file's bytes; false when it cannot be read or is too large.
bool ReadWholeFile(const std::string& path, std::vector<BYTE>& bytes)
{
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size > kMaxFileBytes)
    return false;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  return static_cast<std::uintmax_t>(in.gcount()) == size;
}

// The first source column (or row) of destination index i when n sources map onto m destinations.
int SourceStart(int i, int n, int m)
{
  return static_cast<int>(std::int64_t{i} * n / m);
}
}  // namespace

int CISImageEx::LoadFile(const std::string& path)
{
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(path, bytes))
    return 5;
  ImageMemorySource source(bytes);
  const int type = GuessFileType(source, path.c_str());
  const int result = ReadSource(source, type);
  if (result != 0)
    return result;
  if (!HasPixels())
    return 5;
  m_name = path;
  return 0;
}

int CISImageEx::ConvertTo24Bit()
{
  if (!HasPixels())
    return 5;
  if (m_depth == 24)
    return 0;
  CISImageEx wide;
  const int result = wide.Create(m_width, m_height, 24);
  if (result != 0)
    return result;
  for (int y = 0; y < m_height; ++y) {
    BYTE* row = wide.m_pixels.data() + static_cast<std::size_t>(y) * wide.GetRowStride();
    for (int x = 0; x < m_width; ++x) {
      const COLORREF colour = GetPixelColor(x, y);
      row[3 * x] = GetRValue(colour);
      row[3 * x + 1] = GetGValue(colour);
      row[3 * x + 2] = GetBValue(colour);
    }
  }
  m_pixels.swap(wide.m_pixels);
  m_depth = 24;
  m_colorCount = 0;
  return 0;
}

int CISImageEx::Resize(int width, int height)
{
  if (!HasPixels() || width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxReadPixels)
    return 5;
  CISImageEx scaled;
  const int result = scaled.Create(width, height, 24);
  if (result != 0)
    return result;
  for (int y = 0; y < height; ++y) {
    // The source rows this row covers: at least one, so that enlarging repeats rows.
    const int top = SourceStart(y, m_height, height);
    const int bottom = std::max(top + 1, SourceStart(y + 1, m_height, height));
    BYTE* row = scaled.m_pixels.data() + static_cast<std::size_t>(y) * scaled.GetRowStride();
    for (int x = 0; x < width; ++x) {
      const int left = SourceStart(x, m_width, width);
      const int right = std::max(left + 1, SourceStart(x + 1, m_width, width));
      // The average of the covered source pixels, per channel, in 64 bits.
      std::uint64_t red = 0, green = 0, blue = 0;
      for (int sy = top; sy < bottom; ++sy)
        for (int sx = left; sx < right; ++sx) {
          const COLORREF colour = GetPixelColor(sx, sy);
          red += GetRValue(colour);
          green += GetGValue(colour);
          blue += GetBValue(colour);
        }
      const std::uint64_t count = std::uint64_t(bottom - top) * std::uint64_t(right - left);
      row[3 * x] = static_cast<BYTE>((red + count / 2) / count);
      row[3 * x + 1] = static_cast<BYTE>((green + count / 2) / count);
      row[3 * x + 2] = static_cast<BYTE>((blue + count / 2) / count);
    }
  }
  m_pixels.swap(scaled.m_pixels);
  m_width = width;
  m_height = height;
  m_depth = 24;
  m_colorCount = 0;
  return 0;
}

GlobalBlock CISImageEx::ToDIB() const
{
  if (!HasPixels() || m_depth != 24)
    return {};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = m_width;
  header.biHeight = m_height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = 0;
  const std::size_t stride = Dib::StrideFor(m_width, 24);
  header.biSizeImage = static_cast<DWORD>(stride * m_height);
  // Bottom-up rows of blue, green, red, each padded to four bytes.
  std::vector<std::uint8_t> bits(stride * m_height, 0);
  for (int y = 0; y < m_height; ++y) {
    const BYTE* source = m_pixels.data() + static_cast<std::size_t>(y) * GetRowStride();
    std::uint8_t* target = bits.data() + static_cast<std::size_t>(m_height - 1 - y) * stride;
    for (int x = 0; x < m_width; ++x) {
      target[3 * x] = source[3 * x + 2];
      target[3 * x + 1] = source[3 * x + 1];
      target[3 * x + 2] = source[3 * x];
    }
  }
  const std::optional<Dib> dib = Dib::FromParts(header, {}, bits);
  return dib ? GlobalBlock(dib->Packed()) : GlobalBlock();
}
