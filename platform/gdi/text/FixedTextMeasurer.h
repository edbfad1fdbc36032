#pragma once
// Text metrics from fixed numbers, for tests of wrapping and fitting: every character advances by
// `advanceEm` times the em size (or the width given for it), ascent and descent are fixed fractions
// of the em, and widths simply add up.

#include "gdi/text/TextMeasurer.h"

#include <map>

class FixedTextMeasurer : public TextMeasurer {
public:
  explicit FixedTextMeasurer(double advanceEm = 0.5, double ascentEm = 0.9, double descentEm = 0.25)
      : advanceEm_(advanceEm), ascentEm_(ascentEm), descentEm_(descentEm)
  {}
  // Gives one character (a code point) its own advance, in em.
  void SetAdvance(char32_t character, double advanceEm) { advances_[character] = advanceEm; }

  FontMetrics Metrics(const FontSpec& font) override;
  double Width(const FontSpec& font, std::string_view text) override;
  std::vector<double> CaretOffsets(const FontSpec& font, std::string_view text) override;

private:
  double advanceEm_;
  double ascentEm_;
  double descentEm_;
  std::map<char32_t, double> advances_;
};
