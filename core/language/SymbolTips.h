#pragma once
// The texts that explain symbols in tool tips: the common tips of the language string file, shared by
// the palette icons of a workbook and the symbol browser's list.

#include <string>
#include <string_view>

// The text with each two-character sequence of a backslash and "n", and each "~", turned into a
// carriage return and line feed.
std::string SymbolTextWithLineBreaks(std::string_view text);
// The language string of section "SymbolTipCommon" under the number written with four digits ("0012"),
// with its line breaks turned; empty when the language has none.
std::string CommonSymbolTip(int number);
