/*
 * Translates a FontSpec into Pango's font description and attributes, and sets the rendering
 * options on a context. SetLayoutFont combines the description and the attributes for a layout.
 * PangoSafeText prepares the text separately, since Pango expects valid UTF-8.
 */
#include "gdi/text/PangoFont.h"

#include <algorithm>
#include <pango/pangocairo.h>

namespace {

// The largest em size handed to pango, in pixels: the font engine renders at most 65535 pixels an em,
// and a stored font beyond it makes cairo fail a scaled font that pango then never frees.
constexpr double kLargestEmPixels = 65535.0;

// Underline and strike-out; owned by the caller (pango_attr_list_unref).
PangoAttrList* NewFontAttributes(const FontSpec& font)
{
  PangoAttrList* attributes = pango_attr_list_new();
  if (font.underline)
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.strikeOut)
    pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
  return attributes;
}

}  // namespace

PangoFontDescription* NewFontDescription(const FontSpec& font)
{
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.family.c_str());
  // The absolute size is in device pixels times PANGO_SCALE (1024), independent of resolution: 12
  // pixels become 12288. The clamp also turns zero and negative sizes into 0.01.
  pango_font_description_set_absolute_size(description,
                                           std::clamp(font.emPixels, 0.01, kLargestEmPixels) * PANGO_SCALE);
  pango_font_description_set_weight(description, static_cast<PangoWeight>(std::clamp(font.weight, 100, 1000)));
  pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return description;
}

void ApplyFontOptions(PangoContext* context)
{
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  // Without this, glyph positions would be rounded to whole pixels and fractional advances lost.
  pango_context_set_round_glyph_positions(context, FALSE);
}

std::string PangoSafeText(std::string_view text)
{
  std::string safe(text);
  const char* end = nullptr;
  std::size_t from = 0;
  while (!g_utf8_validate(safe.data() + from, static_cast<gssize>(safe.size() - from), &end)) {
    const std::size_t bad = static_cast<std::size_t>(end - safe.data());
    safe[bad] = '?';
    from = bad + 1;
  }
  return safe;
}

void SetLayoutFont(PangoLayout* layout, const FontSpec& font)
{
  PangoFontDescription* description = NewFontDescription(font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  PangoAttrList* attributes = NewFontAttributes(font);
  // The layout keeps its own reference, so ours is released. An empty list is set as well, which
  // clears an underline left by the previous font.
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
}
