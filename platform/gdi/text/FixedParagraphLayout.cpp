#include "gdi/text/FixedParagraphLayout.h"

#include <algorithm>

namespace {

struct Character {
  std::string_view text;
  const FontSpec* font;
};

}  // namespace

std::vector<LayoutLine> FixedParagraphLayout::Lines(const std::vector<LayoutRun>& runs, const ParagraphShape& shape)
{
  // The paragraph's characters, each with its run's font.
  std::vector<Character> characters;
  for (const auto& run : runs)
    for (std::size_t at = 0; at < run.text.size();) {
      const std::size_t next = Utf8Next(run.text, at);
      characters.push_back({std::string_view(run.text).substr(at, next - at), &run.font});
      at = next;
    }
  const auto lineHeight = [&](const FontSpec& font) {
    const FontMetrics metrics = measurer_.Metrics(font);
    return (metrics.ascent + metrics.descent) * shape.lineSpacing;
  };

  std::vector<LayoutLine> lines;
  std::size_t start = 0;
  while (start < characters.size()) {
    // Greedy: characters join the line while they fit; spaces always join (they hang past the edge),
    // and the line ends after the last space when a word does not fit.
    double x = 0;
    std::size_t end = start;
    std::size_t afterSpace = start;
    for (; end < characters.size(); ++end) {
      const auto& character = characters[end];
      if (character.text == "\n") {
        ++end;
        break;
      }
      if (character.text == " ") {
        x += measurer_.Width(*character.font, character.text);
        afterSpace = end + 1;
        continue;
      }
      const double advance = measurer_.Width(*character.font, character.text);
      if (shape.width > 0 && x + advance > shape.width && end > start) {
        // Back to the last space, else a break inside the word.
        if (afterSpace > start)
          end = afterSpace;
        break;
      }
      x += advance;
    }
    // The line's height: its tallest font.
    double height = 0;
    for (std::size_t k = start; k < end; ++k)
      height = std::max(height, lineHeight(*characters[k].font));
    lines.push_back({start, end - start, height});
    start = end;
  }
  // An empty paragraph, or one ending in a line break, has an empty last line.
  if (characters.empty())
    lines.push_back({0, 0, lineHeight(shape.emptyFont)});
  else if (characters.back().text == "\n")
    lines.push_back({characters.size(), 0, lineHeight(*characters.back().font)});
  return lines;
}
