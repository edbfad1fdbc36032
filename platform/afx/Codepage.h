#pragma once
// Conversion between UTF-8 text in memory and Windows-1252 bytes on disk.

#include <string>
#include <string_view>

// Every byte maps to one character; the five bytes 1252 leaves undefined map to the control characters
// of the same number, so any byte string converts back unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);

// A character outside Windows-1252, and each byte of malformed UTF-8, becomes '?'.
std::string Utf8ToCp1252(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong form, surrogate or value past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
