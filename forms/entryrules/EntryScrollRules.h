#pragma once
// How the form entry window's view moves: the scroll bar ranges over the page, the wheel step, and
// how far the view scrolls to show an item being entered. Offsets are those the view's scrolling
// takes, in device pixels: a negative dy moves the contents up (the view goes down the page), a
// negative dx moves them left.

#include "afx/WinRecords.h"
#include "control/windows/kDrawingView.h"
#include "geometry/SRect.h"

#include <cstdint>

namespace entry_scroll {

// The horizontal and vertical bar over the page (world units, top above bottom), with the margin m
// round it, for the visible world rectangle. The vertical axis is reversed, so the bar grows downwards.
struct Bars {
  kDrawingView::ScrollBar horizontal;
  kDrawingView::ScrollBar vertical;
};
Bars Qry_Bars(const SRect& page, std::int32_t margin, const SRect& visible);

// The wheel's vertical offset: towards the user (delta ≤ 0) the contents move up, away from the user
// down, by at most an eighth of the client height and never so far that the page's bottom (or top)
// edge, in device pixels, passes the client bottom (or top).
int Qry_WheelOffset(int delta, const RECT& client, const RECT& pageDevice);

// A bar's scroll message: the line and page moves and the thumb.
enum class ScrollCode {
  kLineBack,
  kLineForward,
  kPageBack,
  kPageForward,
  kThumb,
};

// The offset of a scroll message on one bar, in bar units (Qry_Bars: world units, the vertical axis
// reversed): `bar` the bar's range and page, `shownStart` and `shownEnd` the visible part along the
// bar, `unitsPerPixel` the world units per device pixel, `tracked` the thumb's position. Lines are
// 10 pixels and pages a page, neither past the range's end; the thumb brings the visible start to
// the tracked position, rounded up. 0 when there is no move or no positive scale.
int Qry_ScrollOffset(ScrollCode code, const kDrawingView::ScrollBar& bar, std::int64_t shownStart,
                     std::int64_t shownEnd, double unitsPerPixel, int tracked);

// The toolkit's scroll bar sizes the rules read: the height of a horizontal bar, of a vertical bar's
// arrow, and the width of a vertical bar.
struct BarMetrics {
  int horizontalHeight = 0;
  int verticalArrowHeight = 0;
  int verticalWidth = 0;
};

// What entering an item needs of the view: the offsets and the highest the control may be (0: no limit).
struct ShowItem {
  int dx = 0;
  int dy = 0;
  int heightLimit = 0;
  friend bool operator==(const ShowItem&, const ShowItem&) = default;
};

// The move that shows the item being entered: `item` its device rectangle as the item prepared it,
// `dropHeight` the extra height of a drop list, `page` the page in device pixels, `index` the item's
// index (the first item brings the page top into view).
ShowItem Qry_ShowItem(const RECT& client, const RECT& item, int dropHeight, const RECT& page, int index,
                      const BarMetrics& metrics);

}  // namespace entry_scroll
