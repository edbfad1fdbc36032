#pragma once
// The program's named colours: 39 fixed entries, each a colour value, the number of its name in the
// language's string table and the name, English until the settings are read. The last two entries are
// the two values that are not colours: transparent and none. The first 37 are the program's palette.

#include "afx/WinTypes.h"

#include <span>
#include <string>
#include <vector>

struct NamedColor {
  COLORREF value;
  UINT stringId;
  std::string name;
};

// The longest name the table keeps, in characters.
inline constexpr std::size_t kColorNameLength = 19;
// The colours of the palette: the table's entries before Transparent and None.
inline constexpr std::size_t kNamedPaletteSize = 37;
// The entry of the none value (0x01000000).
inline constexpr std::size_t kNamedNoneIndex = 38;

std::span<NamedColor> NamedColorTable();

// Replaces each name by its string in the current language when that loads and differs, cut to 19
// characters; run each time the settings are read.
void LocalizeColorNames();

// The palette's colours in table order, White first and Olive last.
std::vector<COLORREF> CreateNamedColorPalette();
