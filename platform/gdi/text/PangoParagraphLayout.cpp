#include "gdi/text/PangoParagraphLayout.h"

#include "gdi/text/PangoFont.h"

#include <algorithm>
#include <pango/pangocairo.h>

namespace {

// The natural height of a laid-out line: its logical extents.
double LineHeight(PangoLayoutLine* line)
{
  PangoRectangle logical;
  pango_layout_line_get_extents(line, nullptr, &logical);
  return static_cast<double>(logical.height) / PANGO_SCALE;
}

}  // namespace

std::vector<LayoutLine> PangoParagraphLayout::Lines(const std::vector<LayoutRun>& runs, const ParagraphShape& shape)
{
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  ApplyFontOptions(context);
  PangoLayout* layout = pango_layout_new(context);
  // The empty paragraph's font is the layout's; every run's own font goes on as an attribute.
  SetLayoutFont(layout, shape.emptyFont);
  std::string text;
  PangoAttrList* attributes = pango_attr_list_new();
  for (const auto& run : runs) {
    if (run.text.empty())
      continue;
    const auto start = static_cast<guint>(text.size());
    // Invalid bytes become '?', one for one, so byte offsets and character counts stay the caller's.
    text += PangoSafeText(run.text);
    PangoFontDescription* description = NewFontDescription(run.font);
    PangoAttribute* attribute = pango_attr_font_desc_new(description);
    pango_font_description_free(description);
    attribute->start_index = start;
    attribute->end_index = static_cast<guint>(text.size());
    pango_attr_list_insert(attributes, attribute);
  }
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  // Pango units are 1/1024 of the font's units: a 64-bit product, held to what an int holds.
  const long long width =
      shape.width > 0 ? static_cast<long long>(std::min(shape.width * PANGO_SCALE, 2147483647.0)) : -1;
  pango_layout_set_width(layout, static_cast<int>(width));

  // Each line runs from its start to the next line's start, so the spaces and breaks ending it count.
  std::vector<LayoutLine> lines;
  GSList* pangoLines = pango_layout_get_lines_readonly(layout);
  std::size_t previousByte = 0;
  std::size_t previousCharacter = 0;
  for (GSList* item = pangoLines; item; item = item->next) {
    auto* line = static_cast<PangoLayoutLine*>(item->data);
    const auto startByte = static_cast<std::size_t>(line->start_index);
    const std::size_t startCharacter =
        previousCharacter + Utf8Length(std::string_view(text).substr(previousByte, startByte - previousByte));
    if (!lines.empty())
      lines.back().length = startCharacter - lines.back().start;
    lines.push_back({startCharacter, 0, LineHeight(line) * shape.lineSpacing});
    previousByte = startByte;
    previousCharacter = startCharacter;
  }
  if (lines.empty())
    lines.push_back({0, 0, 0});
  lines.back().length =
      previousCharacter + Utf8Length(std::string_view(text).substr(previousByte)) - lines.back().start;
  g_object_unref(layout);
  g_object_unref(context);
  return lines;
}
