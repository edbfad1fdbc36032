/*
 * Measures text by laying it out in one Pango layout that is kept and reused between calls. Each
 * measurement first sets font and text on that layout and then reads extents or positions from it,
 * so a result is valid only until the next call changes the layout. Pango never sees the width
 * scale; it is multiplied into the horizontal results afterwards.
 */
#include "gdi/text/PangoTextMeasurer.h"

#include "gdi/text/PangoFont.h"

#include <algorithm>
#include <optional>
#include <pango/pangocairo.h>

struct PangoTextMeasurer::Impl {
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  std::optional<FontSpec> font;  // the layout's font, once one is set

  Impl()
  {
    context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    ApplyFontOptions(context);
    layout = pango_layout_new(context);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
  }
  ~Impl()
  {
    g_object_unref(layout);
    g_object_unref(context);
  }

  void Use(const FontSpec& wanted)
  {
    // An optional without a value equals no font, so the first call always sets one.
    if (font == wanted)
      return;
    font = wanted;
    SetLayoutFont(layout, wanted);
  }

  // Lays out `text` in `wanted`.
  void Layout(const FontSpec& wanted, std::string_view text)
  {
    Use(wanted);
    // Bytes are replaced one for one, so byte indices into the caller's text also fit the layout's
    // text.
    const std::string safe = PangoSafeText(text);
    pango_layout_set_text(layout, safe.data(), static_cast<int>(safe.size()));
  }

  double LogicalWidth()
  {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
  }
};

PangoTextMeasurer::PangoTextMeasurer() : impl_(std::make_unique<Impl>()) {}

PangoTextMeasurer::~PangoTextMeasurer() = default;

FontMetrics PangoTextMeasurer::Metrics(const FontSpec& font)
{
  impl_->Use(font);
  PangoFontDescription* description = NewFontDescription(font);
  PangoFontMetrics* pangoMetrics = pango_context_get_metrics(impl_->context, description, nullptr);
  FontMetrics metrics;
  metrics.ascent = static_cast<double>(pango_font_metrics_get_ascent(pangoMetrics)) / PANGO_SCALE;
  metrics.descent = static_cast<double>(pango_font_metrics_get_descent(pangoMetrics)) / PANGO_SCALE;
  metrics.averageCharWidth =
      static_cast<double>(pango_font_metrics_get_approximate_char_width(pangoMetrics)) / PANGO_SCALE * font.widthScale;
  pango_font_metrics_unref(pangoMetrics);
  pango_font_description_free(description);
  double widest = 0;
  // Pango's metrics offer no maximum width, so the widest of four broad letters stands for it.
  // Width replaces the layout's text on the way and already includes the width scale.
  for (const char* sample : {"W", "M", "@", "m"})
    widest = std::max(widest, Width(font, sample));
  metrics.maxCharWidth = widest;
  return metrics;
}

double PangoTextMeasurer::Width(const FontSpec& font, std::string_view text)
{
  impl_->Layout(font, text);
  return impl_->LogicalWidth() * font.widthScale;
}

std::vector<double> PangoTextMeasurer::CaretOffsets(const FontSpec& font, std::string_view text)
{
  impl_->Layout(font, text);
  std::vector<double> offsets;
  if (text.empty())
    return offsets;
  PangoLayoutLine* line = pango_layout_get_line_readonly(impl_->layout, 0);
  // The leading edge of each character from the second on is the caret position after the one
  // before it. For "abc" that reads indices 1 and 2, and the full width below supplies the third
  // offset.
  for (std::size_t at = Utf8Next(text, 0); at < text.size(); at = Utf8Next(text, at)) {
    int x = 0;
    pango_layout_line_index_to_x(line, static_cast<int>(at), FALSE, &x);
    offsets.push_back(static_cast<double>(x) / PANGO_SCALE * font.widthScale);
  }
  offsets.push_back(impl_->LogicalWidth() * font.widthScale);
  return offsets;
}
