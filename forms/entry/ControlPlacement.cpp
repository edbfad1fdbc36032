#include "forms/entry/ControlPlacement.h"

#include <algorithm>

namespace control_placement {

namespace {
constexpr int kCalendarGap = 22;
}  // namespace

RECT EditRect(const RECT& item, int leftMargin, int fontHeight, bool verticalScroll, int scrollBarWidth)
{
  RECT r = item;
  // The text starts where the item's text starts: the control's own margin lies left of it.
  r.left -= leftMargin;
  // The border around it on three sides; the right edge stays where the item's is.
  r.left -= 2;
  r.top -= 2;
  r.bottom += 2;
  if (verticalScroll)
    r.right += scrollBarWidth;
  // One line of the font with its leading fits.
  r.bottom = std::max<LONG>(r.bottom, r.top + fontHeight + fontHeight / 5 + leftMargin);
  return r;
}

POINT CalendarOrigin(POINT at, SIZE size, const RECT& client)
{
  POINT origin = at;
  if (origin.x + size.cx > client.right)
    origin.x = client.right - size.cx;
  if (origin.y + size.cy > client.bottom)
    origin.y -= size.cy + kCalendarGap;
  return origin;
}

POINT DateDialogOrigin(const RECT& anchor, SIZE size, const RECT& client)
{
  POINT origin{anchor.right, anchor.bottom};
  if (origin.x + size.cx > client.right)
    origin.x = anchor.left - size.cx;
  if (origin.y + size.cy > client.bottom)
    origin.y = anchor.top - size.cy;
  return origin;
}

}  // namespace control_placement
