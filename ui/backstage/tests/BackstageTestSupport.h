#pragma once
// What the backstage tests share: a target record that counts its living copies, icons of one
// colour, and pictures to draw on with fixed text metrics.

#include "core/display/IconImage.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "ui/backstage/BackstageTarget.h"

#include <memory>

namespace backstage_test {

// Counts the records alive, so that a test sees every one freed.
class CountingTarget : public BackstageTarget {
public:
  CountingTarget() { ++s_alive; }
  ~CountingTarget() override { --s_alive; }
  static inline int s_alive = 0;
};

// An opaque icon of one colour.
inline IconImage SolidIcon(int width, int height, COLORREF colour)
{
  CBitmap picture(width, height, 32);
  CDC dc = CDC::ForBitmap(picture);
  dc.FillSolidRect(RECT{0, 0, width, height}, colour);
  return IconImage{picture, {}};
}

inline std::shared_ptr<TextMeasurer> FixedMetrics()
{
  return std::make_shared<FixedTextMeasurer>();
}

// Whether any pixel of the rectangle differs from `background`.
inline bool HasInk(const CBitmap& picture, const RECT& area, COLORREF background)
{
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (picture.GetPixel(x, y) != background)
        return true;
  return false;
}

}  // namespace backstage_test
