#include "ui/views/RichTextMargins.h"

#include "core/base/MathUtil.h"
#include "geometry/SRect.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <limits>

namespace rich_text_margins {
namespace {

constexpr int kTwipsPerInch = 1440;

std::int32_t Clamped(std::int64_t value)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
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

int TwipsToPixels(std::int32_t twips, int dpi)
{
  // twips x dots per inch / twips per inch.
  return MulDiv(twips, dpi, rich_text_margins::kTwipsPerInch);
}

std::int32_t PixelsToTwips(int pixels, int dpi)
{
  if (dpi <= 0)
    return 0;
  // pixels x twips per inch / dots per inch.
  return MulDiv(pixels, rich_text_margins::kTwipsPerInch, dpi);
}
