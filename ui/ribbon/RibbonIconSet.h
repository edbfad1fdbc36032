#pragma once
// The size and pictures a ribbon item's icons are registered with.

#include "ui/ribbon/RibbonRecords.h"

struct RibbonIconSet {
  int size = 0;
  UINT disabled = 0;
  UINT second = 0;
  UINT image = 0;
};

// The normal set at the item's size; in touch-screen mode the touch set at 1.5 times that size. A
// chosen set without a disabled picture falls back to the normal set at the size divided by 1.5, so
// a command without touch pictures shows its normal ones at their own size.
RibbonIconSet ChooseRibbonIconSet(const RibbonItem& item, bool touchScreen);

// The resource number of an image number: its low 16 bits.
constexpr UINT RibbonImageResource(UINT imageNumber)
{
  return imageNumber & 0xFFFF;
}
