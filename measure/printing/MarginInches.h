#pragma once
// Page margins kept as length texts ("0.5 in", "1.27 cm") read in inches.

#include <string_view>

// Inches of one margin text: centimetres converted, 1 when the text names no unit or holds no
// finite number, never negative.
double MarginInches(std::string_view text);
