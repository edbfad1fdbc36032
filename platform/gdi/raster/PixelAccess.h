#pragma once
// Direct access to the pixels of a 24-bit or 32-bit Cairo image surface, in COLORREF terms. Flushes
// the surface on construction; Commit marks it changed so later Cairo drawing sees the writes.

#include "afx/WinTypes.h"
#include "gdi/dc/CairoFwd.h"

#include <cstdint>

class PixelAccess {
public:
  explicit PixelAccess(cairo_surface_t* imageSurface);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Unchecked: callers keep x and y inside the surface.
  std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(data_ + static_cast<long>(y) * stride_); }
  COLORREF Get(int x, int y) const { return ToColorRef(Row(y)[x]); }
  void Set(int x, int y, COLORREF color) { Row(y)[x] = FromColorRef(color); }
  void Commit();

  // A native pixel (0x00RRGGBB, opaque) and a COLORREF (0x00BBGGRR) into each other.
  static COLORREF ToColorRef(std::uint32_t pixel)
  {
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
  }
  static std::uint32_t FromColorRef(COLORREF color)
  {
    return 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  }

private:
  cairo_surface_t* surface_;
  unsigned char* data_;
  int width_;
  int height_;
  int stride_;
};
