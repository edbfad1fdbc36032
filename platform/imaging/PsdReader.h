#pragma once
// Photoshop files, which the imaging library here does not read: the merged picture of a file in
// bitmap, grey, indexed, RGB or duotone mode at 8 bits a channel (1 bit in bitmap mode), raw or
// run-length (PackBits) encoded. Layers, masks and resources are skipped.

#include "afx/WinTypes.h"
#include "gdi/objects/GdiRecords.h"

#include <array>
#include <span>
#include <vector>

struct PsdPicture {
  int width = 0;
  int height = 0;
  // Colour modes of the format: 0 bitmap, 1 grey, 2 indexed, 3 RGB, 8 duotone.
  int mode = 0;
  // Rows of red, green, blue (RGB) or of one index a pixel (every other mode: bitmap 1 black, 0 white;
  // grey and duotone levels; indexes into `palette`).
  std::vector<BYTE> pixels;
  std::array<RGBQUAD, 256> palette{};
};

// False when the bytes hold no picture of the modes above, are cut short, or the picture has more than
// `maxPixels` pixels.
bool ReadPsd(std::span<const BYTE> bytes, long long maxPixels, PsdPicture& picture);
