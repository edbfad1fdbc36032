#include "ui/ribbon/RibbonIconSet.h"

namespace {

RibbonIconSet NormalSet(const RibbonItem& item, int size)
{
  return {size, item.disabledImage, item.secondImage, item.image};
}

}  // namespace

RibbonIconSet ChooseRibbonIconSet(const RibbonItem& item, bool touchScreen)
{
  RibbonIconSet set = NormalSet(item, item.iconSize);
  if (touchScreen) {
    // The touch set is half as large again, truncated like the sizes of the original tables.
    set = {static_cast<int>(item.iconSize * 1.5), item.touchDisabledImage, item.touchSecondImage, item.touchImage};
  }
  if (set.disabled == 0)
    set = NormalSet(item, static_cast<int>(set.size / 1.5));
  return set;
}
