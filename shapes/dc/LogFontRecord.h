#pragma once
// The font record conventions of styles: a LOGFONT whose height is in twentieths of a point when 0
// or below (its absolute value counts) and in logical units when positive; its default, its face,
// its archive record and its descriptions. The face is UTF-8 in memory, at most 31 bytes cut on a
// character boundary, every byte after its terminating zero cleared, so records compare whole.

#include "afx/WinRecords.h"

#include <iosfwd>
#include <string>
#include <string_view>

class CArchive;

// Every field 0, height -240 (12 points), character set 1, the configured shape face ([Fonts]
// TypeFaceShapes of the current globals, "Arial" without them).
void InitDefaultLogFont(LOGFONT& font);
// Stores `face` in the fixed field as the conventions above say.
void SetLogFontFace(LOGFONT& font, std::string_view face);
// The point size: "12" for -240, "12.5" for -250.
std::string Qry_FontDescription(const LOGFONT& font);
// "12 Point Arial", with " Italic" for an italic font; whole points only.
void LogFont_WriteDescription(const LOGFONT& font, std::ostream& out);
// Schema byte 2, the 28 bytes of fields before the face, then the face as 32 UTF-16 units, zero
// padded. Schema 1 holds the 60-byte record with a Windows-1252 face. A loaded character set of 0
// becomes 1.
void LogFont_Serialize(LOGFONT& font, CArchive& ar);
