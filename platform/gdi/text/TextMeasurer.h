#pragma once
// Measuring text for a realised font, in device pixels. The device context measures through this
// interface so that wrapping and fitting code can be tested with fixed metrics; production uses
// Pango (PangoTextMeasurer). Text is UTF-8 and "characters" are code points.

#include <string>
#include <string_view>
#include <vector>

// A font as the device realises it: a resolved family and sizes in device pixels.
struct FontSpec {
  std::string family;
  double emPixels = 16;     // character height (the em square)
  double widthScale = 1.0;  // horizontal stretch asked for by a non-zero LOGFONT width
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct FontMetrics {
  double ascent = 0;   // above the baseline, including internal leading
  double descent = 0;  // below the baseline
  double externalLeading = 0;
  double averageCharWidth = 0;
  double maxCharWidth = 0;
};

class TextMeasurer {
public:
  virtual ~TextMeasurer() = default;
  virtual FontMetrics Metrics(const FontSpec& font) = 0;
  // Advance width of the whole text.
  virtual double Width(const FontSpec& font, std::string_view text) = 0;
  // Element i is the advance of the first i + 1 characters, measured within the whole text.
  virtual std::vector<double> CaretOffsets(const FontSpec& font, std::string_view text) = 0;
};

// Count of UTF-8 code points; each malformed byte counts as one.
std::size_t Utf8Length(std::string_view text);
// Byte offset of the character after the one starting at byte `at`.
std::size_t Utf8Next(std::string_view text, std::size_t at);
// Byte offset of the start of character `index` (text.size() past the end).
std::size_t Utf8Offset(std::string_view text, std::size_t index);
