#include "ui/controls/TabPlacement.h"

namespace tab_placement {

namespace {
constexpr int kButtonGap = 5;
constexpr int kGroupLeft = 20;
constexpr int kGroupRight = 185;
constexpr int kGroupGap = 10;
constexpr int kGroupHeight = 80;
}  // namespace

wxPoint PlaceAt(const Cursor& last, const wxRect& client, std::uint32_t flags, int dx, int dy)
{
  // The base top: the last bottom, or below the tab strip; the last top wins over both.
  int top = (flags & kBelowLast) != 0 ? last.bottom : client.y + kStripHeight;
  if ((flags & kAtLastTop) != 0) {
    top = last.top;
  }
  // The base left: the last right, or the page's indent; the last left wins over both.
  int left = (flags & kAfterLast) != 0 ? last.right : client.x + kPageIndent;
  if ((flags & kAtLastLeft) != 0) {
    left = last.left;
  }
  return {left + dx, top + dy};
}

wxPoint PushButtonAt(const Cursor& last)
{
  return {last.right + kButtonGap, last.top - 1};
}

wxRect GroupBoxAt(const Cursor& last, const wxRect& client)
{
  return {client.x + kGroupLeft, last.bottom + kGroupGap, kGroupRight - kGroupLeft, kGroupHeight};
}

}  // namespace tab_placement
