#pragma once
// Lengths typed with a page unit word ("8.5in", "20 cm").

#include <string_view>

// Page unit codes of length texts.
enum PageUnit : int { kPageUnitNone = 0, kPageUnitPixel = 1, kPageUnitInch = 2, kPageUnitCentimetre = 3 };

// The number a length text holds: the text is cut after its last digit, and the absolute value of
// the number it starts with is taken (0 when it starts with no number, "inf" and "nan" included, or
// with one beyond the double range; 1 when it holds no digit).
double LeadingLengthValue(std::string_view text);

// Sets value to LeadingLengthValue(text) and unit to kPageUnitInch when the upper-cased text holds
// "IN" or '"', else to kPageUnitCentimetre for "CM" or "CENTIMETER"; a text naming neither leaves
// unit as it was. True when unit is then non-zero, so callers that need a unit word set it to 0 first.
bool ParseLengthWithUnit(std::string_view text, int& unit, double& value);
