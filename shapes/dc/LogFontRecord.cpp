/*
 * Fills, describes and archives font records. The default and both load branches set the face
 * through SetLogFontFace, which clears the whole field first, so leftover bytes cannot make equal
 * fonts differ in a byte comparison. Fields are archived one by one by SerializeFields, and the
 * face follows in a form that depends on the schema.
 */
#include "shapes/dc/LogFontRecord.h"

#include "afx/CArchive.h"
#include "afx/Codepage.h"
#include "com/variants/Bstr.h"
#include "core/base/SerializeByte.h"
#include "core/base/StringHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace {
constexpr BYTE kFontSchema = 2;
// Bytes of the record's fields before the face.
constexpr std::size_t kFieldBytes = offsetof(LOGFONT, lfFaceName);
// Five 4-byte numbers and eight single bytes make 28; with the 32-byte face that is the 60-byte
// record of schema 1.
static_assert(kFieldBytes == 28);

void SerializeFields(LOGFONT& font, CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << font.lfHeight << font.lfWidth << font.lfEscapement << font.lfOrientation << font.lfWeight << font.lfItalic
       << font.lfUnderline << font.lfStrikeOut << font.lfCharSet << font.lfOutPrecision << font.lfClipPrecision
       << font.lfQuality << font.lfPitchAndFamily;
    return;
  }
  ar >> font.lfHeight >> font.lfWidth >> font.lfEscapement >> font.lfOrientation >> font.lfWeight >> font.lfItalic >>
      font.lfUnderline >> font.lfStrikeOut >> font.lfCharSet >> font.lfOutPrecision >> font.lfClipPrecision >>
      font.lfQuality >> font.lfPitchAndFamily;
}
}  // namespace

void InitDefaultLogFont(LOGFONT& font)
{
  font = LOGFONT{};
  font.lfHeight = -240;
  font.lfCharSet = 1;
  const kGlobals* globals = GetCurrentGlobals();
  SetLogFontFace(font, globals ? globals->GetGdiObjects().typeFaceShapes : "Arial");
}

void SetLogFontFace(LOGFONT& font, std::string_view face)
{
  face = face.substr(0, face.find('\0'));
  std::size_t length = face.size();
  if (length > LF_FACESIZE - 1) {
    // Cut before the character that the last byte of room would split.
    length = LF_FACESIZE - 1;
    // For 30 ASCII letters and a two-byte character, byte 31 is a continuation byte, so the length
    // drops to 30 and the character's first byte is left out too.
    while (length > 0 && (static_cast<unsigned char>(face[length]) & 0xC0) == 0x80)
      --length;
  }
  // The field is cleared before the copy, so `face` must not be a view of this same field.
  std::memset(font.lfFaceName, 0, LF_FACESIZE);
  std::memcpy(font.lfFaceName, face.data(), length);
}

std::string Qry_FontDescription(const LOGFONT& font)
{
  const int height = std::abs(font.lfHeight);
  return height % 20 == 0 ? IntToString(height / 20) : FormatFixed(height / 20.0, 1);
}

void LogFont_WriteDescription(const LOGFONT& font, std::ostream& out)
{
  // Integer division drops the fraction: a height of -250 gives 12 here, where Qry_FontDescription
  // gives 12.5.
  out << std::abs(font.lfHeight) / 20 << " Point "
      << std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  if (font.lfItalic)
    out << " Italic";
}

void LogFont_Serialize(LOGFONT& font, CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kFontSchema);
  if (ar.IsStoring()) {
    SerializeFields(font, ar);
    std::u16string face = Utf16FromUtf8(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
    // A face of at most 31 UTF-8 bytes never needs more than 31 units, so the padding leaves at
    // least one closing zero.
    face.resize(LF_FACESIZE, u'\0');
    for (const char16_t unit : face)
      ar << static_cast<std::uint16_t>(unit);
    return;
  }
  SerializeFields(font, ar);
  if (schema >= 2) {
    std::u16string face(LF_FACESIZE, u'\0');
    for (char16_t& unit : face) {
      std::uint16_t value = 0;
      ar >> value;
      unit = value;
    }
    // All 32 units are read before the cut, so the archive stands just past the record however
    // short the face is.
    if (const std::size_t end = face.find(u'\0'); end != std::u16string::npos)
      face.resize(end);
    SetLogFontFace(font, Utf8FromUtf16(face));
  } else {
    char face[LF_FACESIZE] = {};
    ar.ReadExact(face, LF_FACESIZE);
    SetLogFontFace(font, Cp1252ToUtf8(std::string_view(face, strnlen(face, LF_FACESIZE))));
  }
  if (font.lfCharSet == 0)
    font.lfCharSet = 1;
}
