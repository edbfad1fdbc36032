#pragma once
// Pango settings shared by drawing and measuring, so both see the same glyph advances: unhinted
// outlines and metrics, grey antialiasing, fonts sized in device pixels.

#include "gdi/text/TextMeasurer.h"

#include <pango/pango.h>
#include <string>
#include <string_view>

// Owned by the caller (pango_font_description_free).
PangoFontDescription* NewFontDescription(const FontSpec& font);
void ApplyFontOptions(PangoContext* context);
// Gives the layout the font's description and its underline and strike-out attributes.
void SetLayoutFont(PangoLayout* layout, const FontSpec& font);
// The text with every byte that is not part of valid UTF-8 replaced by '?', so byte offsets and
// character counts stay as the caller counted them.
std::string PangoSafeText(std::string_view text);
