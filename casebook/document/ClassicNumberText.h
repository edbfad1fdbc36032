#pragma once
// Numbers written into casebook data files: the classic "C" formats, whatever the user's locale.

#include <string>

// "%f": fixed notation with six decimals and '.' as the decimal point.
std::string ClassicFixedText(double value);
