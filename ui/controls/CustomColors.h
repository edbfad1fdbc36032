#pragma once
// The sixteen custom colours of the colour dialog in their stored form: 128 characters, sixteen groups
// of eight decimal digits, colour k in characters 8k to 8k + 7, most significant digit first.

#include "afx/WinTypes.h"

#include <array>
#include <string>
#include <string_view>

using CustomColors = std::array<COLORREF, 16>;

// The value's lowest eight decimal digits, zero-padded.
std::string ColorToDecimal8(COLORREF colour);
// The sixteen groups one after the other.
std::string CustomColorsToText(const CustomColors& colours);
// Each group's leading number (an optional sign and digits after blanks; 0 without digits), a group
// past the end of a short text 0; an empty text is sixteen blacks.
CustomColors TextToCustomColors(std::string_view text);
