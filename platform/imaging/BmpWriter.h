#pragma once
// 8-bit palette BMP files, written here because the imaging library picks fewer bits for pictures of
// few colours: always 8 bits per pixel with a 256-entry colour table, rows bottom-up, uncompressed
// or run-length encoded (RLE8, encoded runs only).

#include "afx/WinTypes.h"
#include "gdi/objects/GdiRecords.h"

#include <span>
#include <vector>

// `indexes` are palette indexes, top row first.
std::vector<BYTE> EncodeBmp8(int width, int height, std::span<const BYTE> indexes,
                             std::span<const RGBQUAD, 256> palette, bool runLength, double pixelsPerMetreX,
                             double pixelsPerMetreY);
