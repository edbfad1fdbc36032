/*
 * Maps points by device = (logical - window origin) * viewport extent / window extent + viewport
 * origin, and by the reverse formula. The conversions use the integer extents; the double ratios
 * are a cache for callers of ScaleX and ScaleY, refreshed by UpdateScale after each extent change.
 * No extent component may become zero, because each is a divisor in one of the directions.
 */
#include "gdi/dc/MapMode.h"

#include "gdi/dc/GdiConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
LONG RoundHalfUp(double v)
{
  return static_cast<LONG>(std::floor(v + 0.5));
}

// num / den rounded half up, exactly (no floating-point noise at the .5 boundary).
LONG RoundedDivide(long long num, long long den)
{
  // Moves the sign to the numerator, since the formula below needs a positive divisor.
  if (den < 0) {
    num = -num;
    den = -den;
  }
  // Computes floor((2 * num + den) / (2 * den)). Integer division truncates towards zero, so a
  // negative value is rounded up in magnitude instead. For 5 / 2, 12 / 4 gives 3; for -5 / 2, a is
  // -8 and -((8 + 3) / 4) gives -2.
  const long long a = 2 * num + den;
  const long long b = 2 * den;
  return static_cast<LONG>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

// Logical units per inch of the fixed modes.
int FixedUnitsPerInch(int mode)
{
  switch (mode) {
  case MM_LOMETRIC:
    return 254;
  case MM_HIMETRIC:
    return 2540;
  case MM_LOENGLISH:
    return 100;
  case MM_HIENGLISH:
    return 1000;
  case MM_TWIPS:
    return 1440;
  default:
    // Zero tells SetMode that the mode has no fixed unit.
    return 0;
  }
}

}  // namespace

// A resolution of zero or less becomes 96, as it would turn into a zero extent or divisor.
MapMode::MapMode(int dpiX, int dpiY) : dpiX_(dpiX > 0 ? dpiX : 96), dpiY_(dpiY > 0 ? dpiY : 96) {}

int MapMode::SetMode(int mode)
{
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
    return 0;
  const int previous = mode_;
  mode_ = mode;
  if (mode == MM_TEXT) {
    windowExt_ = {1, 1};
    viewportExt_ = {1, 1};
  } else if (const int units = FixedUnitsPerInch(mode)) {
    // The y axis points up in every fixed mode.
    windowExt_ = {units, units};
    viewportExt_ = {dpiX_, -dpiY_};
  } else if (mode == MM_ISOTROPIC) {
    AdjustIsotropic();
  }
  UpdateScale();
  return previous;
}

POINT MapMode::SetWindowOrg(int x, int y)
{
  const POINT previous = windowOrg_;
  windowOrg_ = {x, y};
  return previous;
}

POINT MapMode::SetViewportOrg(int x, int y)
{
  const POINT previous = viewportOrg_;
  viewportOrg_ = {x, y};
  return previous;
}

POINT MapMode::OffsetWindowOrg(int dx, int dy)
{
  return SetWindowOrg(windowOrg_.x + dx, windowOrg_.y + dy);
}

POINT MapMode::OffsetViewportOrg(int dx, int dy)
{
  return SetViewportOrg(viewportOrg_.x + dx, viewportOrg_.y + dy);
}

bool MapMode::SetWindowExt(int cx, int cy, SIZE* previous)
{
  return SetExtent(windowExt_, cx, cy, previous);
}

bool MapMode::SetViewportExt(int cx, int cy, SIZE* previous)
{
  return SetExtent(viewportExt_, cx, cy, previous);
}

bool MapMode::SetExtent(SIZE& extent, int cx, int cy, SIZE* previous)
{
  // Filled in even when the change is refused.
  if (previous)
    *previous = extent;
  if ((mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) || cx == 0 || cy == 0)
    return false;
  extent = {cx, cy};
  if (mode_ == MM_ISOTROPIC)
    AdjustIsotropic();
  UpdateScale();
  return true;
}

bool MapMode::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
  if (xDenom == 0 || yDenom == 0)
    return false;
  // The product is formed in 64 bits and truncated. Scaling an extent of 1 by 1/2 gives 0, which
  // SetExtent refuses.
  return SetWindowExt(static_cast<int>(static_cast<long long>(windowExt_.cx) * xNum / xDenom),
                      static_cast<int>(static_cast<long long>(windowExt_.cy) * yNum / yDenom));
}

bool MapMode::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
  if (xDenom == 0 || yDenom == 0)
    return false;
  return SetViewportExt(static_cast<int>(static_cast<long long>(viewportExt_.cx) * xNum / xDenom),
                        static_cast<int>(static_cast<long long>(viewportExt_.cy) * yNum / yDenom));
}

// Only ever shrinks the viewport, so set the window extent first and the viewport extent last.
// With equal dpi, window 100 x 100 and viewport 200 x 100, x is twice as long per unit, and the
// viewport becomes 100 x 100.
void MapMode::AdjustIsotropic()
{
  if (windowExt_.cx == 0 || windowExt_.cy == 0)
    return;
  // Physical length of one logical unit along each axis (inches); the longer one is shrunk.
  const double xDim = std::abs(viewportExt_.cx) / static_cast<double>(dpiX_) / std::abs(windowExt_.cx);
  const double yDim = std::abs(viewportExt_.cy) / static_cast<double>(dpiY_) / std::abs(windowExt_.cy);
  // The shrunk extent keeps its sign and at least one unit of magnitude: a very flat window would
  // otherwise round it to zero, and every device-to-logical conversion divides by it.
  if (xDim > yDim) {
    const LONG magnitude = std::max<LONG>(1, RoundHalfUp(std::abs(viewportExt_.cx) * yDim / xDim));
    viewportExt_.cx = viewportExt_.cx < 0 ? -magnitude : magnitude;
  } else if (yDim > xDim) {
    const LONG magnitude = std::max<LONG>(1, RoundHalfUp(std::abs(viewportExt_.cy) * xDim / yDim));
    viewportExt_.cy = viewportExt_.cy < 0 ? -magnitude : magnitude;
  }
}

void MapMode::UpdateScale()
{
  scaleX_ = static_cast<double>(viewportExt_.cx) / windowExt_.cx;
  scaleY_ = static_cast<double>(viewportExt_.cy) / windowExt_.cy;
}

POINT MapMode::LPtoDP(POINT p) const
{
  // Widened before subtracting, so distant points and origins do not overflow 32 bits.
  return {
      RoundedDivide((static_cast<long long>(p.x) - windowOrg_.x) * viewportExt_.cx, windowExt_.cx) + viewportOrg_.x,
      RoundedDivide((static_cast<long long>(p.y) - windowOrg_.y) * viewportExt_.cy, windowExt_.cy) + viewportOrg_.y};
}

POINT MapMode::DPtoLP(POINT p) const
{
  // Extents never become zero, so both divisions are defined.
  return {
      RoundedDivide((static_cast<long long>(p.x) - viewportOrg_.x) * windowExt_.cx, viewportExt_.cx) + windowOrg_.x,
      RoundedDivide((static_cast<long long>(p.y) - viewportOrg_.y) * windowExt_.cy, viewportExt_.cy) + windowOrg_.y};
}
