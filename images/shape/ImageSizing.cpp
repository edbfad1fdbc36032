#include "images/shape/ImageSizing.h"

#include "imaging/ImagePixels.h"

#include <algorithm>
#include <cstdint>

void FitSizeWithin(SIZE& out, const SIZE& size, int maxWidth, int maxHeight)
{
  out = SIZE{maxWidth, maxHeight};
  if (size.cx <= 0 || size.cy <= 0)
    return;
  // The room each way as a scale; equal scales fill the height.
  const double scaleX = static_cast<double>(maxWidth) / size.cx;
  const double scaleY = static_cast<double>(maxHeight) / size.cy;
  const SIZE fitted = scaleY > scaleX ? SIZE{maxWidth, ImagePixels::RoundHalfTowardZero(size.cy * scaleX)}
                                      : SIZE{ImagePixels::RoundHalfTowardZero(size.cx * scaleY), maxHeight};
  // A side rounded away to nothing falls back to the maximum.
  if (fitted.cx > 0 && fitted.cy > 0)
    out = fitted;
}

SIZE LimitedToPrintSize(const SIZE& device, int limit)
{
  const std::int64_t larger = std::max(device.cx, device.cy);
  if (limit <= 0 || larger <= limit)
    return device;
  // Both sides by the same integer ratio, 64-bit so that large devices do not overflow.
  return SIZE{static_cast<LONG>(std::int64_t{device.cx} * limit / larger),
              static_cast<LONG>(std::int64_t{device.cy} * limit / larger)};
}
