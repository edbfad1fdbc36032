/*
 * Builds the interface font anew on each call from the current globals, so a caller's copy does
 * not follow later changes.
 */
#include "core/ui/ModuleUiFont.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "gdi/text/FontFace.h"

#include <string>

wxFont ModuleUiFont()
{
  const kGlobals* globals = GetCurrentGlobals();
  // Only the face depends on this; the size is the same either way.
  const bool loaded = globals != nullptr && globals->GetGdiObjects().fonts[0].IsValid();
  const std::string face = ResolveFontFamily(loaded ? globals->GetGdiObjects().fonts[0].FaceName() : kGlobalFontFace);
  return wxFont(wxFontInfo(kGlobalFontPoints[0]).FaceName(wxString::FromUTF8(face)));
}
