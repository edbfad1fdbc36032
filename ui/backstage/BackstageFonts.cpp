/*
 * Builds a font by copying the description of the system's default GUI font and replacing its
 * face, height and, when one is given, weight.
 */
#include "ui/backstage/BackstageFonts.h"

#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"

#include <algorithm>
#include <cstring>

CFont MakeBackstageFont(std::string_view face, int height, int weight)
{
  CFont font;
  const CFont system = CDC::StockFont(DEFAULT_GUI_FONT);
  if (!system.IsValid())
    return font;
  LOGFONT logFont = system.GetLogFont();
  logFont.lfHeight = height;
  if (weight != 0)
    logFont.lfWeight = weight;
  std::memset(logFont.lfFaceName, 0, sizeof(logFont.lfFaceName));
  // One byte stays zero, so an overlong face name is cut but still terminated.
  face.copy(logFont.lfFaceName, std::min(face.size(), sizeof(logFont.lfFaceName) - 1));
  font.CreateFontIndirect(logFont);
  return font;
}
