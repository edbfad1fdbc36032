#pragma once
// Small helpers for pixel tests on bitmaps.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"

#include <string>

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

// A 24-bit bitmap filled with `color`.
CBitmap FilledBitmap(int width, int height, COLORREF color = kWhite);
// How many pixels of the rectangle (clipped to the bitmap) have exactly `color`.
int CountPixels(const CBitmap& bitmap, const RECT& area, COLORREF color);
// The pixels of row y from x0 to x1 - 1 as a string: '#' for `ink`, '.' for anything else.
std::string RowPattern(const CBitmap& bitmap, int y, int x0, int x1, COLORREF ink = kBlack);
// A fresh folder under the build tree (or the temporary folder) for files a test writes.
std::string TestOutputFolder(const std::string& name);
