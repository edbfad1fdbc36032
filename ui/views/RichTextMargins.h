#pragma once
// Where the rich-text view's editor puts its text so that it wraps as in the form item: the item's
// text area in twips of the form page, and the editor's margins around it on the editor's page.

#include <cstdint>

class SRect;
class kDgmScale;

// A rectangle of the form page in twips from its top left corner (y grows downwards).
struct TwipsArea {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  bool operator==(const TwipsArea&) const = default;
};

// The editor's margins in twips.
struct RichTextMargins {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  bool operator==(const RichTextMargins&) const = default;
};

// The world rectangle in twips through the drawing's scale; world y grows upwards, so top and bottom
// change sign.
TwipsArea ItemAreaInTwips(const SRect& bounds, const kDgmScale& scale);
// Left and top at the item's, right and bottom the page's rest beyond the item; never negative.
RichTextMargins EditorMargins(const TwipsArea& item, std::int32_t pageWidth, std::int32_t pageHeight);
// Screen pixels at `dpi` of a length in twips (1440 an inch), and back; rounded to the nearest, half
// away from zero.
int TwipsToPixels(std::int32_t twips, int dpi);
std::int32_t PixelsToTwips(int pixels, int dpi);
