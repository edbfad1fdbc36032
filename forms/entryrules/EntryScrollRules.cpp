#include "forms/entryrules/EntryScrollRules.h"

#include <algorithm>
#include <cmath>

namespace entry_scroll {

namespace {

int Clamp32(std::int64_t value)
{
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The vertical move for an item other than the first: positive moves the contents down.
int VerticalMove(const RECT& visible, const RECT& shown, const RECT& page, const BarMetrics& metrics, int& heightLimit)
{
  const std::int64_t visibleHeight = std::int64_t{visible.bottom} - visible.top;
  if (shown.bottom > visible.bottom) {
    // Below the view: the overflow, or a third of the view when the page has that much room below.
    const std::int64_t overflow = std::int64_t{shown.bottom} - visible.bottom;
    const std::int64_t roomBelow = std::int64_t{page.bottom} - visible.bottom;
    std::int64_t move = std::max(overflow, std::min(visibleHeight / 3, roomBelow));
    // A move that would push the item's top out of the view brings the top to the view's top
    // instead, and the control may be no higher than the view less a bar arrow.
    if (std::int64_t{shown.top} - move < visible.top) {
      move = std::int64_t{shown.top} - visible.top;
      heightLimit = Clamp32(visibleHeight - metrics.verticalArrowHeight);
    }
    return Clamp32(-move);
  }
  if (shown.top < visible.top) {
    // Above the view: the distance above, or a third of the view when the page has that much room
    // above; the page's top at the view's top when the whole item then shows.
    const std::int64_t above = std::int64_t{visible.top} - shown.top;
    const std::int64_t roomAbove = std::int64_t{visible.top} - page.top;
    std::int64_t move = std::max(above, std::min(visibleHeight / 3, roomAbove));
    if (std::int64_t{shown.bottom} + roomAbove <= visible.bottom)
      move = roomAbove;
    return Clamp32(move);
  }
  return 0;
}

// The vertical move for the first item: the page top to the view's top, then further up when the
// item would start at or below half the view.
int FirstItemMove(const RECT& visible, const RECT& shown, const RECT& page)
{
  const std::int64_t toPageTop = std::int64_t{visible.top} - page.top;
  const std::int64_t half = std::int64_t{visible.top} + (std::int64_t{visible.bottom} - visible.top) / 2;
  const std::int64_t itemTop = std::int64_t{shown.top} + toPageTop;
  if (itemTop >= half)
    return Clamp32(toPageTop - (itemTop - half));
  return Clamp32(toPageTop);
}

// The horizontal move: right by the distance when the item starts left of the view; when it ends
// right of it, its right edge half a bar's width inside the view's right, or its left at 0 when it is
// wider than the view.
int HorizontalMove(const RECT& visible, const RECT& shown, const BarMetrics& metrics)
{
  if (shown.left < visible.left)
    return Clamp32(std::int64_t{visible.left} - shown.left);
  if (shown.right > visible.right) {
    if (std::int64_t{shown.right} - shown.left > std::int64_t{visible.right} - visible.left)
      return Clamp32(-std::int64_t{shown.left});
    return Clamp32(std::int64_t{visible.right} - metrics.verticalWidth / 2 - shown.right);
  }
  return 0;
}

}  // namespace

Bars Qry_Bars(const SRect& page, std::int32_t margin, const SRect& visible)
{
  Bars bars;
  // Horizontal: the page and its margin, the visible width as the page, the visible left as position.
  const std::int64_t width = std::int64_t{visible.right} - visible.left;
  const std::int64_t centreX = (std::int64_t{visible.left} + visible.right) / 2;
  bars.horizontal.minimum = Clamp32(std::int64_t{page.left} - margin);
  bars.horizontal.maximum = Clamp32(std::int64_t{page.right} + margin);
  bars.horizontal.page = Clamp32(width);
  bars.horizontal.position = Clamp32(centreX - width / 2);
  // Vertical, reversed so the bar grows down the page: −(top + m) to m − bottom, the position the
  // negated visible top.
  const std::int64_t height = std::int64_t{visible.top} - visible.bottom;
  const std::int64_t centreY = (std::int64_t{visible.top} + visible.bottom) / 2;
  bars.vertical.minimum = Clamp32(-(std::int64_t{page.top} + margin));
  bars.vertical.maximum = Clamp32(std::int64_t{margin} - page.bottom);
  bars.vertical.page = Clamp32(height);
  bars.vertical.position = Clamp32(-(height / 2 + centreY));
  return bars;
}

int Qry_WheelOffset(int delta, const RECT& client, const RECT& pageDevice)
{
  const std::int64_t step = (std::int64_t{client.bottom} - client.top) / 8;
  if (delta <= 0) {
    // Down the page: no further than the page's bottom reaching the client bottom.
    const std::int64_t room = std::max<std::int64_t>(0, std::int64_t{pageDevice.bottom} - client.bottom);
    return Clamp32(-std::min(step, room));
  }
  // Up the page: no further than the page's top reaching the client top.
  const std::int64_t room = std::max<std::int64_t>(0, std::int64_t{client.top} - pageDevice.top);
  return Clamp32(std::min(step, room));
}

ShowItem Qry_ShowItem(const RECT& client, const RECT& item, int dropHeight, const RECT& page, int index,
                      const BarMetrics& metrics)
{
  // The visible area: the client shrunk by 3 pixels on every side.
  const RECT visible{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
  const std::int64_t visibleHeight = std::int64_t{visible.bottom} - visible.top;
  // What must show: the item, its drop list (at most a third of the view) below it, and half a
  // horizontal bar's height above and below.
  RECT shown = item;
  if (dropHeight != 0)
    shown.bottom = Clamp32(std::int64_t{shown.bottom} + std::min<std::int64_t>(dropHeight, visibleHeight / 3));
  shown.top = Clamp32(std::int64_t{shown.top} - metrics.horizontalHeight / 2);
  shown.bottom = Clamp32(std::int64_t{shown.bottom} + metrics.horizontalHeight / 2);

  ShowItem result;
  const bool inside = shown.left >= visible.left && shown.top >= visible.top && shown.right <= visible.right &&
                      shown.bottom <= visible.bottom;
  if (!inside) {
    result.dy = index == 0 ? FirstItemMove(visible, shown, page)
                           : VerticalMove(visible, shown, page, metrics, result.heightLimit);
    result.dx = HorizontalMove(visible, shown, metrics);
  }
  // An item within the page's first visible width brings the page's left edge to x = 3.
  if (std::int64_t{shown.right} - page.left < std::int64_t{visible.right} - visible.left)
    result.dx = Clamp32(3 - std::int64_t{page.left});
  return result;
}

int Qry_ScrollOffset(ScrollCode code, const kDrawingView::ScrollBar& bar, std::int64_t shownStart,
                     std::int64_t shownEnd, double unitsPerPixel, int tracked)
{
  constexpr double kLinePixels = 10.0;
  if (!(unitsPerPixel > 0.0))
    return 0;
  // The pixels between the visible part and either end of the range; nothing moves past an end.
  const double roomBack = static_cast<double>(shownStart - bar.minimum) / unitsPerPixel;
  const double roomForward = static_cast<double>(bar.maximum - shownEnd) / unitsPerPixel;
  const double pagePixels = bar.page / unitsPerPixel;
  // Moving back along the bar moves the contents forward: positive offsets.
  double offset = 0.0;
  switch (code) {
  case ScrollCode::kLineBack:
    offset = std::min(kLinePixels, std::max(0.0, roomBack));
    break;
  case ScrollCode::kLineForward:
    offset = -std::min(kLinePixels, std::max(0.0, roomForward));
    break;
  case ScrollCode::kPageBack:
    offset = std::min(pagePixels, std::max(0.0, roomBack));
    break;
  case ScrollCode::kPageForward:
    offset = -std::min(pagePixels, std::max(0.0, roomForward));
    break;
  case ScrollCode::kThumb:
    // The visible start goes to the tracked position: the world distance in pixels, rounded up.
    offset = std::ceil(static_cast<double>(shownStart - tracked) / unitsPerPixel);
    break;
  }
  // Clamped while still a double: a tiny scale makes huge pixel counts.
  return static_cast<int>(std::clamp(offset, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

}  // namespace entry_scroll
