#pragma once
// A logical palette record as the window layer realises one: a version and entries of red, green,
// blue and flags.

#include "afx/WinTypes.h"

#include <vector>

struct PaletteEntry {
  BYTE red = 0;
  BYTE green = 0;
  BYTE blue = 0;
  BYTE flags = 0;
  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

struct ImagePalette {
  WORD version = 0x300;
  std::vector<PaletteEntry> entries;
};
