/*
 * Fills in a LOGFONT and marks the font valid once it is stored. CreatePointFont turns a point
 * size into a height and passes it to CreateFont, which builds the record and hands it to
 * CreateFontIndirect, where it is stored. Face names come in and go out as UTF-8 but are held as
 * Windows-1252.
 */
#include "gdi/objects/CFont.h"

#include "afx/Codepage.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

bool CFont::CreateFontIndirect(const LOGFONT& logFont)
{
  valid_ = true;
  logFont_ = logFont;
  // The face is always NUL-terminated within its field.
  logFont_.lfFaceName[LF_FACESIZE - 1] = '\0';
  return true;
}

bool CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, bool italic, bool underline,
                       bool strikeOut, std::string_view face)
{
  LOGFONT logFont;
  logFont.lfHeight = height;
  logFont.lfWidth = width;
  logFont.lfEscapement = escapement;
  logFont.lfOrientation = orientation;
  logFont.lfWeight = weight;
  logFont.lfItalic = italic;
  logFont.lfUnderline = underline;
  logFont.lfStrikeOut = strikeOut;
  logFont.lfCharSet = DEFAULT_CHARSET;
  const std::string stored = Utf8ToCp1252(face);
  std::memcpy(logFont.lfFaceName, stored.data(), std::min<std::size_t>(stored.size(), LF_FACESIZE - 1));
  return CreateFontIndirect(logFont);
}

bool CFont::CreatePointFont(int pointSizeTenths, std::string_view face, const CDC* dc)
{
  const int dpiY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
  // 720 is 72 points per inch times ten, and adding 360 rounds to nearest: 100 tenths at 96 dpi
  // give 9960 / 720 = 13 pixels.
  int height = (pointSizeTenths * dpiY + 360) / 720;
  if (dc) {
    POINT points[2] = {{0, 0}, {0, height}};
    dc->DPtoLP(points, 2);
    // Taking the difference of two converted points cancels any origin offset, and the absolute
    // value covers an upward y axis.
    height = std::abs(points[1].y - points[0].y);
  }
  return CreateFont(-height, 0, 0, 0, FW_NORMAL, false, false, false, face);
}

std::string CFont::FaceName() const
{
  return Cp1252ToUtf8(logFont_.lfFaceName);
}
