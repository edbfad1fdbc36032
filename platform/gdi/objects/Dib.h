#pragma once
// A device-independent bitmap: header, colour table and pixel rows as stored (1, 4, 8, 24 or 32 bits
// per pixel, rows padded to 4 bytes, bottom-up for a positive height, top-down for a negative one).
// Every header read from stored data is checked before anything is allocated; a bitmap that fails a
// check is refused whole with the reason. 16-bit DIBs (5-5-5 or 5-6-5) are refused as unsupported.

#include "afx/WinRecords.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/GdiRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Dib {
public:
  // Largest side and pixel count accepted from stored data.
  static constexpr int kMaxSide = 32767;
  static constexpr std::uint64_t kMaxPixels = 1ull << 28;

  // Where the parts of a packed DIB lie.
  struct PackedLayout {
    BITMAPINFOHEADER header;  // as stored
    std::size_t colorCount = 0;
    std::size_t tableOffset = 0;  // after the header, and after the masks that follow a 40-byte one
    std::size_t bitsOffset = 0;
    std::size_t bitsSize = 0;  // stride times rows
  };

  // The check of a packed DIB that everything drawing stored bitmaps relies on: a BITMAPINFOHEADER
  // (or a later, longer version) within the block that passes CheckHeader, the standard 8-8-8 masks
  // of a 32-bit BI_BITFIELDS bitmap, and its colour table and rows within the block.
  static std::optional<PackedLayout> CheckPacked(std::span<const std::uint8_t> packed, std::string* error = nullptr);
  // The checks of a header alone: width, height and pixel count within the limits above, one plane, a
  // supported bit count and compression, no more colours than the bit count allows. Gives the length
  // of the colour table.
  static bool CheckHeader(const BITMAPINFOHEADER& header, std::size_t& colorCount, std::string* error = nullptr);
  // A packed DIB that CheckPacked accepts.
  static std::optional<Dib> FromPacked(std::span<const std::uint8_t> packed, std::string* error = nullptr);
  // A header with its colour table and rows given separately (the colour table may be longer than
  // needed; only the entries the header asks for are read).
  static std::optional<Dib> FromParts(const BITMAPINFOHEADER& header, std::span<const RGBQUAD> colors,
                                      std::span<const std::uint8_t> bits, std::string* error = nullptr);
  // The pixels of `bitmap` at `bitCount` bits (1, 4, 8, 24 or 32), bottom-up unless `topDown`. Fewer
  // bits pick the nearest colour of a fixed table: black and white, the sixteen standard colours, or
  // a 6x6x6 colour cube with a grey ramp.
  static Dib FromBitmap(const CBitmap& bitmap, int bitCount, bool topDown = false);

  const BITMAPINFOHEADER& Header() const { return header_; }
  const std::vector<RGBQUAD>& Colors() const { return colors_; }
  const std::vector<std::uint8_t>& Bits() const { return bits_; }
  int Width() const { return header_.biWidth; }
  int Height() const { return header_.biHeight < 0 ? -header_.biHeight : header_.biHeight; }
  bool TopDown() const { return header_.biHeight < 0; }
  int BitCount() const { return header_.biBitCount; }
  std::size_t Stride() const { return StrideFor(Width(), BitCount()); }

  // The colour of pixel (x, y), y counted from the top row whatever the storage order; an index
  // outside the colour table reads as black.
  COLORREF Pixel(int x, int y) const;
  // A new 24-bit bitmap with the pixels in the DIB's own colours.
  CBitmap ToBitmap() const;
  // The pixels as a bitmap for drawing, converted on first use and kept: the rows never change once
  // the DIB is made, and copies made afterwards share it. Read only; like drawing, not for
  // concurrent first use from several threads.
  const CBitmap& Converted() const;
  // Header, colour table and rows in one block.
  std::vector<std::uint8_t> Packed() const;

  static std::size_t StrideFor(int width, int bitCount);

private:
  BITMAPINFOHEADER header_;
  std::vector<RGBQUAD> colors_;
  std::vector<std::uint8_t> bits_;
  mutable std::shared_ptr<const CBitmap> converted_;
};
