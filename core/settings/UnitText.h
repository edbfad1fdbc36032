#pragma once
// Sizes and world lengths typed with unit words ("12 PIX", "8.5in", "5 FT"), and their texts.
// Unit words come from the language's numbered strings, each a "|"-separated list of words that
// may occur anywhere in the upper-cased text (ASCII upper-casing only).

#include "afx/WinTypes.h"

#include <string>
#include <string_view>

// Sets value to the number of the text (LeadingLengthValue: the absolute value of the number it
// starts with once cut after its last digit; 1 when it holds no digit) and unit to 2 (inch) for a
// word of string 6630, else 3 (centimetre) for one of 6631, else 1 (pixel, the number kept) for
// 6632, else 0. True when a unit was recognised.
bool ParseSizeWithUnit(std::string_view text, int& unit, double& value);
// As ParseSizeWithUnit with world units, the lists tested in this order: 6641 foot (2), 6642 inch
// (4), 6644 centimetre (5), 6645 metre (3), 6647 pixel (1, value forced to 1). So "5 FT 2 IN" is
// in feet. True when a list matched.
bool ParseWorldLength(std::string_view text, int& unit, double& value);
// As ParseWorldLength with fixed words: 4 for "IN" or '"', else 5 for "CM", else 2 for "FT" or
// "FOOT", else 3 for "M"; 0 otherwise. True when not 0.
bool ParseWorldLengthSimple(std::string_view text, int& unit, double& value);

// A whole number as "%d " and a further blank, any other as "%.1f" and one blank, then the inch
// word (string 6635): 12.0 -> "12  in", 12.5 -> "12.5 in".
std::string FormatInches(double inches);
// "%d " for a whole value or a pixel size (kind 1), else "%.1f"; then " IN" for kind 2 and " CM"
// for kind 3.
std::string FormatWithUnit(int unitKind, double value);

double CmToFeet(int centimetres);
// Centimetres in feet, printed with the given number of decimals and read back.
double RoundCmToFeet(int centimetres, int decimals);
// Feet in whole centimetres, rounded.
int FeetToCmInt(double feet);

// The numbered string (at most 255 characters) cut at its first line feed; false when the string
// is empty.
bool LoadStringFirstLine(UINT id, std::string& text);
