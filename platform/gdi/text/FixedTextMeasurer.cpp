/*
 * Computes text widths by decoding each UTF-8 character, looking up its own advance or taking the
 * default, and adding these up scaled by em size and width scale. Width is the last caret offset,
 * so the two can't disagree.
 */
#include "gdi/text/FixedTextMeasurer.h"

#include <algorithm>

namespace {

char32_t Decode(std::string_view text, std::size_t from, std::size_t to)
{
  const auto lead = static_cast<unsigned char>(text[from]);
  // A byte that starts no valid sequence also arrives here alone and is looked up by its own
  // value.
  if (to - from == 1)
    return lead;
  // Strips the length marker from the lead byte. For C3 A9 the mask is 1F, leaving 3, and (3 << 6)
  // | 29 gives E9.
  char32_t value = lead & (0x7F >> (to - from));
  for (std::size_t k = from + 1; k < to; ++k)
    value = (value << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
  return value;
}

}  // namespace

FontMetrics FixedTextMeasurer::Metrics(const FontSpec& font)
{
  FontMetrics metrics;
  metrics.ascent = ascentEm_ * font.emPixels;
  metrics.descent = descentEm_ * font.emPixels;
  metrics.averageCharWidth = advanceEm_ * font.emPixels * font.widthScale;
  // Starts from the default advance, so characters set narrower never lower the maximum.
  double widest = advanceEm_;
  for (const auto& [character, advance] : advances_)
    widest = std::max(widest, advance);
  metrics.maxCharWidth = widest * font.emPixels * font.widthScale;
  return metrics;
}

double FixedTextMeasurer::Width(const FontSpec& font, std::string_view text)
{
  const std::vector<double> offsets = CaretOffsets(font, text);
  return offsets.empty() ? 0.0 : offsets.back();
}

std::vector<double> FixedTextMeasurer::CaretOffsets(const FontSpec& font, std::string_view text)
{
  std::vector<double> offsets;
  double x = 0;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t to = Utf8Next(text, from);
    const auto found = advances_.find(Decode(text, from, to));
    x += (found != advances_.end() ? found->second : advanceEm_) * font.emPixels * font.widthScale;
    offsets.push_back(x);
    from = to;
  }
  return offsets;
}
