#include "ui/backstage/BackstagePageLayout.h"

namespace {
// The sub-title and the sub-dialogs start this far right of the list.
constexpr int kRightOfList = 36;
// The sub-dialogs start this far below the sub-title.
constexpr int kBelowSubTitle = 18;
}  // namespace

BackstagePageLayout LayOutBackstagePage(const RECT& list, int lineWidth, int subTitleHeight, const SIZE& client)
{
  BackstagePageLayout layout{};
  // The title at the list's left edge, half that distance from the top.
  layout.title = POINT{list.left, list.left / 2};
  // The line along the list's right edge, as high as the list.
  layout.line = RECT{list.right, list.top, list.right + lineWidth, list.bottom};
  // The sub-title level with the list's top, right of the list.
  layout.subTitle = POINT{list.right + kRightOfList, list.top};
  // The sub-dialogs below the sub-title's bottom, filling the rest of the page.
  const int subTitleBottom = list.top + subTitleHeight;
  layout.subDialogArea = SubDialogArea(POINT{layout.subTitle.x, subTitleBottom + kBelowSubTitle}, client);
  return layout;
}

RECT SubDialogArea(const POINT& at, const SIZE& client)
{
  return RECT{at.x, at.y, client.cx, client.cy};
}
