#pragma once
// A memory bitmap: an image surface of a given size with the colour depth it stands for (1, 4, 8, 24
// or 32 bits). Copies share the pixels, like handles to one bitmap; a device context made on the
// bitmap draws into those pixels. Pixels are kept as 24-bit RGB whatever the depth; a one-bit
// bitmap only ever holds black and white, and DIBs taken from it use its depth.

#include "afx/WinRecords.h"
#include "gdi/dc/CairoFwd.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class CBitmap {
public:
  CBitmap() = default;
  CBitmap(int width, int height, int bitsPerPixel = 24) { CreateBitmap(width, height, bitsPerPixel); }

  // A new bitmap filled with black. Fails (and stays empty) for a non-positive or oversized side
  // (more than 32767 pixels) or a depth other than 1, 4, 8, 16, 24 or 32.
  bool CreateBitmap(int width, int height, int bitsPerPixel);
  // A bitmap from device-dependent monochrome bits: rows of `width` bits, most significant bit first,
  // each row padded to 16 bits, a set bit white. This is how small brush patterns are given.
  bool CreateMonochrome(int width, int height, const void* bits, std::size_t byteCount);

  bool IsValid() const { return data_ != nullptr; }
  int Width() const;
  int Height() const;
  int BitsPixel() const;

  // CLR_INVALID outside the bitmap.
  COLORREF GetPixel(int x, int y) const;
  bool SetPixel(int x, int y, COLORREF color);

  // A deep copy with its own pixels.
  CBitmap Clone() const;

  bool WritePng(const std::string& path) const;
  // Transparent parts of the picture come out white, as on a page; an unreadable picture gives an
  // invalid bitmap.
  static CBitmap ReadPng(const std::string& path);
  static CBitmap ReadPng(std::span<const std::uint8_t> bytes);

  // The 24-bit image surface holding the pixels (owned by the bitmap).
  cairo_surface_t* Surface() const;
  // Stands a monochrome colour in for `color` when the bitmap is one bit deep.
  COLORREF DeviceColor(COLORREF color) const;
  // White or black, whichever a one-bit picture holds for `color` (by its luminance).
  static COLORREF Monochrome(COLORREF color);

  friend bool operator==(const CBitmap& a, const CBitmap& b) { return a.data_ == b.data_; }

private:
  struct Data;
  std::shared_ptr<Data> data_;
};
