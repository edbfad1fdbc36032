#include "ui/views/RichTextMargins.h"

#include "geometry/SRect.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <limits>

namespace rich_text_margins {
namespace {

constexpr std::int64_t kTwipsPerInch = 1440;

std::int32_t Clamped(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// A quotient rounded half away from zero, for a positive divisor.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t divisor)
{
  return numerator >= 0 ? (numerator + divisor / 2) / divisor : -((-numerator + divisor / 2) / divisor);
}

}  // namespace
}  // namespace rich_text_margins

TwipsArea ItemAreaInTwips(const SRect& bounds, const kDgmScale& scale)
{
  TwipsArea area;
  // Left and right as they are: x grows to the right on the page too.
  area.left = scale.LogicalToTwips(bounds.left);
  area.right = scale.LogicalToTwips(bounds.right);
  // World y grows upwards from the page's top edge, page y downwards: the sign turns.
  area.top = rich_text_margins::Clamped(-std::int64_t{scale.LogicalToTwips(bounds.top)});
  area.bottom = rich_text_margins::Clamped(-std::int64_t{scale.LogicalToTwips(bounds.bottom)});
  return area;
}

RichTextMargins EditorMargins(const TwipsArea& item, std::int32_t pageWidth, std::int32_t pageHeight)
{
  using rich_text_margins::Clamped;
  RichTextMargins margins;
  // The text starts where the item's does.
  margins.left = Clamped(std::max<std::int64_t>(0, item.left));
  margins.top = Clamped(std::max<std::int64_t>(0, item.top));
  // What the page has beyond the item's far edges; a page smaller than the item leaves none.
  margins.right = Clamped(std::max<std::int64_t>(0, std::int64_t{pageWidth} - item.right));
  margins.bottom = Clamped(std::max<std::int64_t>(0, std::int64_t{pageHeight} - item.bottom));
  return margins;
}

int TwipsToPixels(std::int64_t twips, int dpi)
{
  // twips x dots per inch / twips per inch.
  return rich_text_margins::Clamped(rich_text_margins::RoundedQuotient(twips * dpi, rich_text_margins::kTwipsPerInch));
}

std::int32_t PixelsToTwips(std::int64_t pixels, int dpi)
{
  if (dpi <= 0)
    return 0;
  // pixels x twips per inch / dots per inch.
  return rich_text_margins::Clamped(rich_text_margins::RoundedQuotient(pixels * rich_text_margins::kTwipsPerInch, dpi));
}
