// Resampling a picture at its own depth: averaging when it shrinks, interpolating when it grows, and
// keeping thin lines of a 1-bit drawing.
#include "imaging/CISImageEx.h"
#include "imaging/ImagePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

namespace {

// The first source column (or row) of destination index i when n sources map onto m destinations.
int SourceStart(int i, int n, int m)
{
  return static_cast<int>(std::int64_t{i} * n / m);
}

// The colour of a resampled pixel: the covered pixels' average while shrinking, the bilinear mix of
// the four nearest source pixels while enlarging.
class ColourSampler {
public:
  ColourSampler(const CISImageEx& source, int width, int height)
      : m_source(source),
        m_width(width),
        m_height(height),
        m_enlarges(width > source.GetWidth() || height > source.GetHeight())
  {}

  COLORREF At(int x, int y) const { return m_enlarges ? Interpolated(x, y) : Averaged(x, y); }

private:
  COLORREF Averaged(int x, int y) const
  {
    // The source block this pixel covers, at least one pixel each way.
    const int top = SourceStart(y, m_source.GetHeight(), m_height);
    const int bottom = std::max(top + 1, SourceStart(y + 1, m_source.GetHeight(), m_height));
    const int left = SourceStart(x, m_source.GetWidth(), m_width);
    const int right = std::max(left + 1, SourceStart(x + 1, m_source.GetWidth(), m_width));
    // Channel sums in 64 bits, then the rounded mean.
    std::uint64_t red = 0, green = 0, blue = 0;
    for (int sy = top; sy < bottom; ++sy)
      for (int sx = left; sx < right; ++sx) {
        const COLORREF colour = m_source.GetPixelColor(sx, sy);
        red += GetRValue(colour);
        green += GetGValue(colour);
        blue += GetBValue(colour);
      }
    const std::uint64_t count = std::uint64_t(bottom - top) * std::uint64_t(right - left);
    return RGB((red + count / 2) / count, (green + count / 2) / count, (blue + count / 2) / count);
  }

  COLORREF Interpolated(int x, int y) const
  {
    // The pixel centre mapped into source coordinates, held inside the source.
    const double fx = std::clamp((x + 0.5) * m_source.GetWidth() / m_width - 0.5, 0.0, m_source.GetWidth() - 1.0);
    const double fy = std::clamp((y + 0.5) * m_source.GetHeight() / m_height - 0.5, 0.0, m_source.GetHeight() - 1.0);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, m_source.GetWidth() - 1);
    const int y1 = std::min(y0 + 1, m_source.GetHeight() - 1);
    const double ax = fx - x0;
    const double ay = fy - y0;
    const COLORREF c00 = m_source.GetPixelColor(x0, y0), c10 = m_source.GetPixelColor(x1, y0);
    const COLORREF c01 = m_source.GetPixelColor(x0, y1), c11 = m_source.GetPixelColor(x1, y1);
    // Each channel: mix along x on both rows, then between the rows, rounded to a byte.
    const auto mix = [&](int shift) {
      const auto channel = [shift](COLORREF c) { return static_cast<double>((c >> shift) & 0xFF); };
      const double top = channel(c00) + (channel(c10) - channel(c00)) * ax;
      const double bottom = channel(c01) + (channel(c11) - channel(c01)) * ax;
      return static_cast<std::uint32_t>(std::lround(top + (bottom - top) * ay));
    };
    return mix(0) | (mix(8) << 8) | (mix(16) << 16);
  }

  const CISImageEx& m_source;
  int m_width;
  int m_height;
  bool m_enlarges;
};

// The value of the less frequent bit of a 1-bit picture (0 on a tie, so that 1 counts as background).
std::uint32_t MinorityBit(const CISImageEx& image)
{
  std::int64_t ones = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      ones += ImagePixels::Read(image, x, y);
  const std::int64_t zeros = std::int64_t{image.GetWidth()} * image.GetHeight() - ones;
  return ones < zeros ? 1 : 0;
}

}  // namespace

int ImagePixels::RoundHalfTowardZero(double value)
{
  if (std::isnan(value))
    return 0;
  if (value >= std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  if (value <= std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  // Whole part first; only a fraction beyond one half moves away from zero.
  const double truncated = std::trunc(value);
  int result = static_cast<int>(truncated);
  if (std::fabs(value - truncated) > 0.5)
    result += value > 0 ? 1 : -1;
  return result;
}

int CISImageEx::ResizeInto(const CISImageEx& source, int width, int height)
{
  if (!source.HasPixels() || width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxReadPixels)
    return 5;
  if (width == source.m_width && height == source.m_height)
    return CopyFrom(source);
  CISImageEx scaled;
  if (const int result = scaled.Create(width, height, source.m_depth); result != 0)
    return result;
  scaled.SetPalette(source.m_palette, source.m_colorCount);
  if (source.m_depth == 1) {
    const std::uint32_t minority = MinorityBit(source);
    const bool enlarges = width > source.m_width || height > source.m_height;
    for (int y = 0; y < height; ++y) {
      const int top = SourceStart(y, source.m_height, height);
      const int bottom = enlarges ? top + 1 : std::max(top + 1, SourceStart(y + 1, source.m_height, height));
      for (int x = 0; x < width; ++x) {
        const int left = SourceStart(x, source.m_width, width);
        const int right = enlarges ? left + 1 : std::max(left + 1, SourceStart(x + 1, source.m_width, width));
        // Background unless some covered pixel carries the less frequent value.
        std::uint32_t value = minority ^ 1;
        for (int sy = top; sy < bottom && value != minority; ++sy)
          for (int sx = left; sx < right; ++sx)
            if (ImagePixels::Read(source, sx, sy) == minority) {
              value = minority;
              break;
            }
        ImagePixels::Write(scaled, x, y, value);
      }
    }
  } else {
    const ColourSampler sampler(source, width, height);
    // Palette pictures look each resampled colour up once.
    std::map<COLORREF, std::uint32_t> indexes;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const COLORREF colour = sampler.At(x, y);
        std::uint32_t value = colour;
        if (source.m_depth == 8) {
          auto [found, added] = indexes.try_emplace(colour, 0);
          if (added)
            found->second = static_cast<std::uint32_t>(ImagePixels::NearestIndex(scaled, colour));
          value = found->second;
        }
        ImagePixels::Write(scaled, x, y, value);
      }
  }
  scaled.m_typeCode = source.m_typeCode;
  scaled.m_readResX = std::trunc(source.m_readResX);
  scaled.m_readResY = std::trunc(source.m_readResY);
  scaled.m_readResUnit = source.m_readResUnit;
  return TakeOver(scaled);
}

int CISImageEx::ResizeTo(int width, int height)
{
  CISImageEx scaled;
  if (const int result = scaled.ResizeInto(*this, width, height); result != 0)
    return result;
  return TakeOver(scaled);
}

SIZE CISImageEx::GetFitSize(int boxWidth, int boxHeight) const
{
  if (!HasPixels() || boxWidth == 0 || boxHeight == 0)
    return SIZE{0, 0};
  // How many times the picture exceeds the box along each side.
  const double rx = static_cast<double>(m_width) / boxWidth;
  const double ry = static_cast<double>(m_height) / boxHeight;
  if (rx == 0 || ry == 0)
    return SIZE{0, 0};
  SIZE size{boxWidth, boxHeight};
  // The tighter side fills the box; the other is cut toward zero.
  if (rx > ry)
    size.cy = static_cast<int>(m_height / rx);
  else if (rx < ry)
    size.cx = static_cast<int>(m_width / ry);
  // Never an empty side.
  size.cx = size.cx == 0 ? 1 : size.cx;
  size.cy = size.cy == 0 ? 1 : size.cy;
  return size;
}

int CISImageEx::ScaleToFit(int boxWidth, int boxHeight)
{
  if (m_width == 0 || m_height == 0 || boxWidth == 0 || boxHeight == 0)
    return 5;
  int width = boxWidth;
  int height = boxHeight;
  // The side whose box ratio is smaller fills the box; the other keeps the aspect ratio.
  if (static_cast<double>(boxHeight) / m_height > static_cast<double>(boxWidth) / m_width)
    height = ImagePixels::RoundHalfTowardZero(static_cast<double>(m_height) * boxWidth / m_width);
  else
    width = ImagePixels::RoundHalfTowardZero(static_cast<double>(m_width) * boxHeight / m_height);
  if (width <= 0 || height <= 0)
    return 5;
  return ResizeTo(width, height);
}

int CISImageEx::ScaleToCanvas(int canvasWidth, int canvasHeight, COLORREF background)
{
  if (const int result = ScaleToFit(canvasWidth, canvasHeight); result != 0)
    return result;
  CISImageEx canvas;
  if (const int result = canvas.Create(canvasWidth, canvasHeight, m_depth); result != 0)
    return result;
  canvas.CopyPaletteAndAttributes(*this);
  canvas.Fill(background);
  // Centred, halves cut toward zero.
  canvas.Overlay(*this, (canvasWidth - m_width) / 2, (canvasHeight - m_height) / 2, 1.0);
  return TakeOver(canvas);
}

int CISImageEx::FitOnCanvas(int canvasWidth, int canvasHeight, COLORREF background, bool frame, COLORREF frameColour)
{
  if (!HasPixels())
    return 5;
  SIZE size = GetFitSize(canvasWidth, canvasHeight);
  if (size.cx <= 0 || size.cy <= 0)
    return 5;
  // The frame takes one pixel on each side; a picture too small for it goes without.
  if (frame && (size.cx < 2 || size.cy < 2))
    frame = false;
  if (frame) {
    size.cx -= 2;
    size.cy -= 2;
  }
  if (size.cx > 0 && size.cy > 0) {
    if (const int result = ResizeTo(size.cx, size.cy); result != 0)
      return result;
  }
  if (m_depth == 8) {
    FindOrAddPaletteColor(background);
    FindOrAddPaletteColor(frameColour);
  }
  CISImageEx canvas;
  if (const int result = canvas.Create(canvasWidth, canvasHeight, m_depth); result != 0)
    return result;
  canvas.CopyPaletteAndAttributes(*this);
  canvas.Fill(background);
  const int left = (canvasWidth - m_width) / 2;
  const int top = (canvasHeight - m_height) / 2;
  if (size.cx > 0 && size.cy > 0)
    canvas.Overlay(*this, left, top, 1.0);
  if (frame) {
    // The frame's corners lie one pixel outside the picture; its lines are clipped to the canvas.
    const std::uint32_t value = ImagePixels::ValueOf(canvas, frameColour);
    const int right = left + size.cx;
    const int bottom = top + size.cy;
    const auto put = [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < canvasWidth && y < canvasHeight)
        ImagePixels::Write(canvas, x, y, value);
    };
    for (int x = left - 1; x <= right; ++x) {
      put(x, top - 1);
      put(x, bottom);
    }
    for (int y = top - 1; y <= bottom; ++y) {
      put(left - 1, y);
      put(right, y);
    }
  }
  return TakeOver(canvas);
}
