#include "forms/entryrules/ControlPlacement.h"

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

ComboParts Qry_ComboParts(const RECT& rect)
{
  const LONG h = rect.bottom - rect.top;
  ComboParts parts;
  parts.button = RECT{rect.right - h - 1, rect.top, rect.right, rect.bottom};
  parts.edit = RECT{rect.left, rect.top, rect.right - h, rect.bottom};
  return parts;
}

RECT DropListRect(const RECT& edit, int buttonWidth, int scrollBarWidth, SIZE list, const RECT& area)
{
  RECT d = edit;
  // Under the button as well; the two overlap by a pixel.
  d.right += buttonWidth - 1;
  const LONG half = scrollBarWidth / 2;
  // Down by the edit's height less one, so the list's top line covers the edit's bottom line.
  const LONG down = edit.bottom - edit.top - 1;
  d.top += down;
  d.bottom += down;
  d.left += half;
  if (list.cy > 0)
    d.bottom = std::min<LONG>(d.top + list.cy, area.bottom - half);
  if (list.cx > 0 && d.right - d.left < list.cx)
    d.right = d.left + list.cx;
  // Past the right of both the area and the edit: back by the excess over the larger of the two.
  const LONG limit = std::max(area.right, edit.right);
  if (d.right > area.right && d.right > edit.right) {
    const LONG excess = d.right - limit;
    d.left -= excess;
    d.right -= excess;
  }
  d.left = std::max(d.left, area.left);
  return d;
}

}  // namespace control_placement
