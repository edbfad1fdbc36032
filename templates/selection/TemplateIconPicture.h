#pragma once
// A template's icon as the selection dialog shows it, decoded from the Base64 BMP text the catalogue
// keeps. The text comes from the shared cache database: it is checked as a bitmap before any pixel is
// allocated and read by the imaging library's BMP reader only.

#include "afx/WinTypes.h"

#include <optional>
#include <string_view>
#include <vector>

struct TemplateIconPicture {
  int width = 0;
  int height = 0;
  // Three bytes a pixel (red, green, blue), rows from the top, no padding.
  std::vector<BYTE> rgb;
};

// The largest side of an icon picture accepted from the cache.
inline constexpr int kMaxTemplateIconSide = 1024;

// The picture of the Base64 text of a BMP file, widened to 24 bits with a one-pixel grey (128, 128,
// 128) frame along its edges, mirrored left to right when asked (right-to-left layouts). Nothing for
// an empty text, text that is no Base64, bytes that are no whole and sound BMP file, or a picture
// wider or taller than kMaxTemplateIconSide.
std::optional<TemplateIconPicture> DecodeTemplateIcon(std::string_view base64, bool mirror);
