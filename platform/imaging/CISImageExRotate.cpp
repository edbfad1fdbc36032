// Turning a picture: quarter turns that keep every pixel, and free rotation onto a larger picture.
#include "imaging/CISImageEx.h"
#include "imaging/ImagePixels.h"

#include <cmath>
#include <cstdint>

int CISImageEx::Rotate90Into(int angle, CISImageEx& destination) const
{
  if (!HasPixels() || (angle != 90 && angle != 180 && angle != 270))
    return 5;
  const bool swaps = angle != 180;
  CISImageEx turned;
  if (const int result = turned.Create(swaps ? m_height : m_width, swaps ? m_width : m_height, m_depth); result != 0)
    return result;
  turned.CopyPaletteAndAttributes(*this);
  for (int y = 0; y < turned.m_height; ++y)
    for (int x = 0; x < turned.m_width; ++x) {
      // The source pixel that lands on (x, y): rows top-down, so 90 degrees clockwise as seen takes
      // the new row y from the old column y read bottom-up.
      int sx = 0, sy = 0;
      switch (angle) {
      case 90:
        sx = y;
        sy = m_height - 1 - x;
        break;
      case 180:
        sx = m_width - 1 - x;
        sy = m_height - 1 - y;
        break;
      default:
        sx = m_width - 1 - y;
        sy = x;
        break;
      }
      ImagePixels::Write(turned, x, y, ImagePixels::Read(*this, sx, sy));
    }
  destination.Free();
  destination.CopyPaletteAndAttributes(turned);
  return destination.TakeOver(turned);
}

int CISImageEx::Rotate90(int angle)
{
  CISImageEx turned;
  if (const int result = Rotate90Into(angle, turned); result != 0)
    return result;
  return TakeOver(turned);
}

int CISImageEx::TurnUpright(int orientation)
{
  // Each orientation as a mirror left to right (taken first) and then a turn: 2 mirrored, 3 turned half
  // round, 4 mirrored top to bottom, 5 and 7 mirrored across a diagonal, 6 and 8 turned a quarter.
  struct Correction {
    bool mirror;
    int angle;
  };
  static constexpr Correction kCorrections[] = {{false, 0},  {true, 0},   {false, 180}, {true, 180},
                                                {true, 270}, {false, 90}, {true, 90},   {false, 270}};
  if (orientation < 1 || orientation > 8)
    return 0;
  const Correction& correction = kCorrections[orientation - 1];
  if (correction.mirror)
    if (const int result = FlipHorizontal(); result != 0)
      return result;
  return correction.angle == 0 ? 0 : Rotate90(correction.angle);
}

int CISImageEx::Rotate(double radians, COLORREF background)
{
  if (!HasPixels())
    return 5;
  if (radians == 0 || !std::isfinite(radians))
    return radians == 0 ? 0 : 5;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // The bounding box of the turned picture, rounded up to whole pixels.
  const double exactWidth = std::fabs(m_width * c) + std::fabs(m_height * s);
  const double exactHeight = std::fabs(m_width * s) + std::fabs(m_height * c);
  const std::int64_t width = static_cast<std::int64_t>(std::ceil(exactWidth - 1e-9));
  const std::int64_t height = static_cast<std::int64_t>(std::ceil(exactHeight - 1e-9));
  if (width <= 0 || height <= 0 || width * height > kMaxReadPixels)
    return 5;
  CISImageEx turned;
  if (const int result = turned.Create(static_cast<int>(width), static_cast<int>(height), m_depth); result != 0)
    return result;
  turned.CopyPaletteAndAttributes(*this);
  turned.Fill(background);
  // Both centres, in pixel-centre coordinates.
  const double cx = m_width / 2.0;
  const double cy = m_height / 2.0;
  const double tx = width / 2.0;
  const double ty = height / 2.0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Offset from the new centre, turned back (clockwise as seen, y growing downwards) into the
      // source, whose pixel under that point is taken when it exists.
      const double dx = x + 0.5 - tx;
      const double dy = y + 0.5 - ty;
      const double sx = dx * c - dy * s + cx;
      const double sy = dx * s + dy * c + cy;
      if (sx < 0 || sy < 0 || sx >= m_width || sy >= m_height)
        continue;
      ImagePixels::Write(turned, x, y, ImagePixels::Read(*this, static_cast<int>(sx), static_cast<int>(sy)));
    }
  return TakeOver(turned);
}
