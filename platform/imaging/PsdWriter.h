#pragma once
// Photoshop files, which the imaging library reads but does not write: one layerless picture in RGB
// (24-bit) or indexed colour (8-bit), raw planar rows.

#include "afx/WinTypes.h"
#include "gdi/objects/GdiRecords.h"

#include <span>
#include <vector>

// `pixels` are rows of red, green, blue (depth 24) or palette indexes (depth 8), top row first; the
// palette is read only at depth 8.
std::vector<BYTE> EncodePsd(int width, int height, int depth, std::span<const BYTE> pixels,
                            std::span<const RGBQUAD, 256> palette);
