#pragma once
// Wrapping one paragraph of styled runs to a width: the lines it breaks into, each with its character
// range and height. Callers build paragraphs from their own text models and never measure themselves,
// so their fitting logic can be tested with fixed metrics (FixedParagraphLayout) and runs for real over
// Pango (PangoParagraphLayout). Units are whatever the fonts' em sizes are given in (pixels or points).
// Text is UTF-8; character counts are code points. A '\n' inside the text is a line break that keeps
// the paragraph: it ends its line and belongs to it.

#include "gdi/text/TextMeasurer.h"

#include <cstddef>
#include <string>
#include <vector>

struct LayoutRun {
  std::string text;
  FontSpec font;
};

struct LayoutLine {
  std::size_t start = 0;   // first character, counted over the paragraph's runs
  std::size_t length = 0;  // characters, with the spaces and the line break that end the line
  double height = 0;       // ascent + descent of the line's tallest run, times the line spacing
  friend bool operator==(const LayoutLine&, const LayoutLine&) = default;
};

struct ParagraphShape {
  double width = 0;          // the wrapping width; 0 or less lays every line out unwrapped
  double lineSpacing = 1.0;  // a factor of the natural line height
  // The font an empty paragraph (no runs or no characters) takes its one line's height from.
  FontSpec emptyFont;
};

class ParagraphLayout {
public:
  virtual ~ParagraphLayout() = default;
  // At least one line, even for an empty paragraph.
  virtual std::vector<LayoutLine> Lines(const std::vector<LayoutRun>& runs, const ParagraphShape& shape) = 0;
};
