#pragma once
// A text body laid out as a renderer would: each paragraph's runs with the size, weight and face they
// resolve to through the style chain (theme fonts resolved, a shrink-on-overflow font scale applied),
// wrapped at the text width less the paragraph's indents, with its line spacing and the space before
// and after it. Lines are counted over the whole body: a paragraph's last line holds the CR that ends it.

#include "office/presentation/TextBody.h"

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <vector>

class ParagraphLayout;

namespace office {

class TextStyles;

struct TextLine {
  std::size_t start = 0;
  std::size_t length = 0;
  double height = 0;  // points
};

// The formatting one character is drawn with.
struct ResolvedFont {
  std::string face;
  double size = 18;  // points
  bool bold = false;
  bool italic = false;
};

// What the chain gives a run of `runStyle` in a paragraph of `paragraph`.
ResolvedFont ResolveFont(const TextStyles& styles, const ParagraphStyle& paragraph, const std::string& runStyle);

// `bodyProperties` is the body's a:bodyPr (its wrap and font scale); `width` the text's width in points
// inside the insets.
std::vector<TextLine> LayOutText(const TextBody& text, pugi::xml_node bodyProperties, const TextStyles& styles,
                                 double width, ParagraphLayout& layout);

}  // namespace office
