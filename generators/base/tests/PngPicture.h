#pragma once
// A small PNG picture in one colour, written without an imaging library so that the tests feed
// the image processor a file made independently of it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace generators {

inline void WritePngChunk(std::ofstream& out, const char* type, const std::vector<unsigned char>& data)
{
  const auto put32 = [&](std::uint32_t value) {
    const std::array<char, 4> bytes{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                                    static_cast<char>(value >> 8), static_cast<char>(value)};
    out.write(bytes.data(), 4);
  };
  put32(static_cast<std::uint32_t>(data.size()));
  std::vector<unsigned char> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.write(reinterpret_cast<const char*>(typed.data()), static_cast<std::streamsize>(typed.size()));
  put32(static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

inline void WritePng(const std::filesystem::path& file, int width, int height, std::array<unsigned char, 3> rgb)
{
  std::ofstream out(file, std::ios::binary);
  out.write("\x89PNG\r\n\x1a\n", 8);
  // Width, height, 8 bits, true colour, deflate, no filter, no interlace.
  const auto w = static_cast<std::uint32_t>(width);
  const auto h = static_cast<std::uint32_t>(height);
  WritePngChunk(
      out, "IHDR",
      {static_cast<unsigned char>(w >> 24), static_cast<unsigned char>(w >> 16), static_cast<unsigned char>(w >> 8),
       static_cast<unsigned char>(w), static_cast<unsigned char>(h >> 24), static_cast<unsigned char>(h >> 16),
       static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h), 8, 2, 0, 0, 0});
  // Each row: filter byte 0, then the pixels.
  std::vector<unsigned char> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x)
      raw.insert(raw.end(), rgb.begin(), rgb.end());
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(size);
  compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(size);
  WritePngChunk(out, "IDAT", packed);
  WritePngChunk(out, "IEND", {});
}

}  // namespace generators
