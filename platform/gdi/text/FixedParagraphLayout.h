#pragma once
// The paragraph layout over FixedTextMeasurer's fixed metrics, for tests: with the default advance
// every character is half an em wide, so a line holds width / (em / 2) characters, and every line of
// one font is (ascent + descent) em tall. Lines break after spaces; a word longer than a line breaks
// between characters.

#include "gdi/text/FixedTextMeasurer.h"
#include "gdi/text/ParagraphLayout.h"

class FixedParagraphLayout : public ParagraphLayout {
public:
  explicit FixedParagraphLayout(FixedTextMeasurer measurer = FixedTextMeasurer()) : measurer_(std::move(measurer)) {}

  std::vector<LayoutLine> Lines(const std::vector<LayoutRun>& runs, const ParagraphShape& shape) override;

private:
  FixedTextMeasurer measurer_;
};
