#include "core/display/viColor.h"

#include "afx/CArchive.h"
#include "core/tables/SerialClassTable.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(viColor, CObject, SerialSchemaOf("viColor"))

namespace {
struct Hsl {
  double hue;  // all three in 0..1
  double saturation;
  double lightness;
};

Hsl RgbToHsl(COLORREF rgb)
{
  const double r = GetRValue(rgb) / 255.0;
  const double g = GetGValue(rgb) / 255.0;
  const double b = GetBValue(rgb) / 255.0;
  const double high = std::max({r, g, b});
  const double low = std::min({r, g, b});
  Hsl hsl{0.0, 0.0, (high + low) / 2.0};
  const double range = high - low;
  if (range == 0.0)
    return hsl;  // a grey: no hue, no saturation
  hsl.saturation = hsl.lightness <= 0.5 ? range / (high + low) : range / (2.0 - high - low);
  // The hue in sixths of the circle, measured from the strongest channel.
  double hue = 0.0;
  if (r == high)
    hue = (g - b) / range;
  else if (g == high)
    hue = 2.0 + (b - r) / range;
  else
    hue = 4.0 + (r - g) / range;
  hue /= 6.0;
  hsl.hue = hue < 0.0 ? hue + 1.0 : hue;
  return hsl;
}

// One channel from the two lightness bounds and the channel's hue (any real, wrapped into 0..1).
double HueToChannel(double low, double high, double hue)
{
  if (hue < 0.0)
    hue += 1.0;
  if (hue > 1.0)
    hue -= 1.0;
  if (hue < 1.0 / 6.0)
    return low + (high - low) * hue * 6.0;
  if (hue < 0.5)
    return high;
  if (hue < 2.0 / 3.0)
    return low + (high - low) * (2.0 / 3.0 - hue) * 6.0;
  return low;
}

// Channels round to the nearest of 0..255 (a half away from zero).
BYTE ToChannel(double value)
{
  return static_cast<BYTE>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// The colour of hue, lightness and saturation, taken in that order.
COLORREF HlsToRgb(double hue, double lightness, double saturation)
{
  if (saturation == 0.0) {
    const BYTE grey = ToChannel(lightness);
    return RGB(grey, grey, grey);
  }
  const double high =
      lightness <= 0.5 ? lightness * (1.0 + saturation) : lightness + saturation - lightness * saturation;
  const double low = 2.0 * lightness - high;
  return RGB(ToChannel(HueToChannel(low, high, hue + 1.0 / 3.0)), ToChannel(HueToChannel(low, high, hue)),
             ToChannel(HueToChannel(low, high, hue - 1.0 / 3.0)));
}
}  // namespace

COLORREF viColor::Qry_AdjustedRGB() const
{
  if (m_rgb == kTransparent)
    return kTransparent;
  if (m_brightness == 0 || m_rgb == 0 || m_rgb == 0xFFFFFF)
    return m_rgb;
  const Hsl hsl = RgbToHsl(m_rgb);
  const double b = m_brightness / 100.0;
  // Towards white by the fraction b of the distance left, or towards black by |b| of the lightness.
  const double lightness =
      m_brightness > 0 ? hsl.lightness + b * (1.0 - hsl.lightness) : hsl.lightness + b * hsl.lightness;
  return HlsToRgb(hsl.hue, lightness, hsl.saturation);
}

void viColor::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << BYTE{1} << static_cast<std::int32_t>(m_rgb) << m_brightness << m_flags;
    return;
  }
  BYTE schema = 0;
  std::int32_t rgb = 0;
  ar >> schema >> rgb >> m_brightness >> m_flags;
  m_rgb = static_cast<COLORREF>(rgb);
}
