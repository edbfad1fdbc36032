// Filling, overlaying, filtering and adjusting a picture's pixels.
#include "imaging/CISImageEx.h"
#include "imaging/ImagePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace {

// A channel value of 0 to 1 back as a byte, rounded and clamped.
BYTE ToByte(double value)
{
  return static_cast<BYTE>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// Each channel byte of a 24-bit picture through the function of its value (0 to 1).
template <typename Curve>
void MapChannels(CISImageEx& image, Curve curve)
{
  // One table of the 256 answers, then every byte looked up.
  BYTE table[256];
  for (int v = 0; v < 256; ++v)
    table[v] = ToByte(curve(v / 255.0));
  BYTE* pixels = image.GetPixels();
  for (std::size_t i = 0; i < image.GetPixelBytes(); ++i)
    pixels[i] = table[pixels[i]];
}

// The 1-2-1 weighted 3 x 3 mean of a channel around (x, y), edge pixels repeated.
double NeighbourhoodMean(const CISImageEx& image, int x, int y, int channel)
{
  static constexpr int kWeights[3] = {1, 2, 1};
  const int stride = image.GetRowStride();
  std::int64_t sum = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int sx = std::clamp(x + dx, 0, image.GetWidth() - 1);
      const int sy = std::clamp(y + dy, 0, image.GetHeight() - 1);
      const BYTE value = image.GetPixels()[static_cast<std::size_t>(sy) * stride + 3 * sx + channel];
      sum += std::int64_t{kWeights[dx + 1]} * kWeights[dy + 1] * value;
    }
  return sum / 16.0;
}

// The filter result of a 24-bit picture: each channel moved from its value toward the neighbourhood
// mean by `amount` (a negative amount moves it away, sharpening).
int FilterInto(const CISImageEx& source, CISImageEx& filtered, double amount)
{
  if (const int result = filtered.Create(source.GetWidth(), source.GetHeight(), 24); result != 0)
    return result;
  filtered.CopyAttributes(source);
  const int stride = source.GetRowStride();
  for (int y = 0; y < source.GetHeight(); ++y)
    for (int x = 0; x < source.GetWidth(); ++x)
      for (int channel = 0; channel < 3; ++channel) {
        const std::size_t at = static_cast<std::size_t>(y) * stride + 3 * x + channel;
        const double value = source.GetPixels()[at];
        const double mixed = value + (NeighbourhoodMean(source, x, y, channel) - value) * amount;
        filtered.GetPixels()[at] = ToByte(mixed / 255.0);
      }
  return 0;
}

// The intersection of the rectangle (right and bottom exclusive) with the picture; false when empty.
bool ClipToImage(const CISImageEx& image, const RECT& rect, RECT& clipped)
{
  clipped.left = std::max(0, std::min(rect.left, rect.right));
  clipped.top = std::max(0, std::min(rect.top, rect.bottom));
  clipped.right = std::min(image.GetWidth(), std::max(rect.left, rect.right));
  clipped.bottom = std::min(image.GetHeight(), std::max(rect.top, rect.bottom));
  return clipped.left < clipped.right && clipped.top < clipped.bottom;
}

// The filter over the whole of a 24-bit picture: 5 without pixels, 28 at other depths.
int FilterWhole(CISImageEx& image, double amount)
{
  if (!image.HasPixels())
    return 5;
  if (image.GetDepth() != 24)
    return 28;
  CISImageEx filtered;
  if (const int result = FilterInto(image, filtered, amount); result != 0)
    return result;
  return image.TakeOver(filtered);
}

// The filter over the part of the picture inside the rectangle: the part alone is filtered, then laid
// back where it came from.
int FilterPart(CISImageEx& image, const RECT& rect, int (CISImageEx::*filter)(int), int level)
{
  if (!image.HasPixels())
    return 5;
  if (image.GetDepth() != 24)
    return 28;
  RECT part{};
  if (!ClipToImage(image, rect, part))
    return 5;
  CISImageEx piece;
  if (const int result = piece.CopyFrom(image); result != 0)
    return result;
  if (const int result = piece.Crop(RECT{part.left, part.top, part.right - 1, part.bottom - 1}); result != 0)
    return result;
  if (const int result = (piece.*filter)(level); result != 0)
    return result;
  return image.Overlay(piece, part.left, part.top, 1.0);
}

}  // namespace

int CISImageEx::Fill(COLORREF colour)
{
  if (!HasPixels())
    return 5;
  // A 1-bit picture takes the value as given: any non-zero colour sets the bit.
  const std::uint32_t value = m_depth == 1 ? (colour != 0 ? 1 : 0) : ImagePixels::ValueOf(*this, colour);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      ImagePixels::Write(*this, x, y, value);
  return 0;
}

int CISImageEx::Overlay(const CISImageEx& source, int x, int y, double opacity)
{
  if (!HasPixels() || !source.HasPixels())
    return 5;
  // A 1-bit picture takes the source's bits; other sources are thresholded first.
  CISImageEx bits;
  const CISImageEx* from = &source;
  if (m_depth == 1 && source.m_depth != 1) {
    if (const int result = source.ConvertTo1BitInto(bits, 128, 0); result != 0)
      return result;
    from = &bits;
  }
  // The source's part that lands on this picture.
  const int left = std::max(0, -x);
  const int top = std::max(0, -y);
  const int right = std::min(from->m_width, m_width - x);
  const int bottom = std::min(from->m_height, m_height - y);
  std::map<COLORREF, std::uint32_t> indexes;
  for (int sy = top; sy < bottom; ++sy)
    for (int sx = left; sx < right; ++sx) {
      if (m_depth == 1) {
        ImagePixels::Write(*this, x + sx, y + sy, ImagePixels::Read(*from, sx, sy));
        continue;
      }
      // Colour = opacity x source + (1 - opacity) x this, per channel.
      const COLORREF over = from->GetPixelColor(sx, sy);
      const COLORREF under = GetPixelColor(x + sx, y + sy);
      const auto mix = [&](int shift) {
        const double a = (over >> shift) & 0xFF;
        const double b = (under >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(std::clamp(b + (a - b) * opacity, 0.0, 255.0)));
      };
      const COLORREF colour = mix(0) | (mix(8) << 8) | (mix(16) << 16);
      std::uint32_t value = colour;
      if (m_depth == 8) {
        // Each colour is matched to this palette once.
        auto [found, added] = indexes.try_emplace(colour, 0);
        if (added)
          found->second = static_cast<std::uint32_t>(ImagePixels::NearestIndex(*this, colour));
        value = found->second;
      }
      ImagePixels::Write(*this, x + sx, y + sy, value);
    }
  return 0;
}

int CISImageEx::Sharpen(int level)
{
  return FilterWhole(*this, -level / 100.0);
}

int CISImageEx::Blur(int level)
{
  return FilterWhole(*this, level / 100.0);
}

int CISImageEx::SharpenRect(int level, const RECT& rect)
{
  return FilterPart(*this, rect, &CISImageEx::Sharpen, level);
}

int CISImageEx::BlurRect(int level, const RECT& rect)
{
  return FilterPart(*this, rect, &CISImageEx::Blur, level);
}

int CISImageEx::AdjustBrightnessContrast(short brightness, short contrast)
{
  if (!HasPixels() || m_depth != 24)
    return 5;
  const double b = brightness / 100.0;
  const double c = contrast / 100.0;
  MapChannels(*this, [b, c](double v) { return (v - 0.5) * (1.0 + c) + 0.5 + b; });
  return 0;
}

int CISImageEx::SetVisibility(short visibility)
{
  if (!HasPixels() || m_depth != 24)
    return 5;
  const double factor = (100 - visibility) / 100.0;
  MapChannels(*this, [factor](double v) { return v + (1.0 - v) * factor; });
  return 0;
}

int CISImageEx::AdjustGamma(short percent)
{
  if (!HasPixels() || m_depth != 24)
    return 5;
  const double gamma = std::max(0.01, percent / 100.0 + 1.0);
  MapChannels(*this, [gamma](double v) { return std::pow(v, 1.0 / gamma); });
  return 0;
}
