// The depth conversions: to 1 bit, to 8 bits over a palette, to two levels, to grey and to 24 bits.
// Each Into form builds a whole new image; the plain forms move it over this one.
#include "imaging/CISImageEx.h"
#include "imaging/MagickSetup.h"

#include <Magick++.h>
#include <algorithm>
#include <cstdint>
#include <map>
#include <new>

namespace image_convert {

// Whether the colour lies within 3 x threshold squared of white, as a squared RGB distance in 64 bits.
bool NearWhite(BYTE red, BYTE green, BYTE blue, int threshold)
{
  // Worked at threshold 128: the limit is 3 x 128 x 128 = 49152, so grey 127 (3 x 128 squared)
  // still counts as white and grey 126 (3 x 129 squared = 49923) does not.
  const std::int64_t dr = 255 - red, dg = 255 - green, db = 255 - blue;
  return dr * dr + dg * dg + db * db <= 3 * std::int64_t{threshold} * threshold;
}

// The grey level 0.299 red + 0.587 green + 0.114 blue cut to a whole number, in thousandths so that
// white stays 255.
BYTE GreyOf(BYTE red, BYTE green, BYTE blue)
{
  // The weights add up to 1000, so a grey pixel keeps its level exactly. Pure red gives 76245 /
  // 1000 = 76, pure green 149 and pure blue 29.
  return static_cast<BYTE>((299 * red + 587 * green + 114 * blue) / 1000);
}

// The first two palette entries black and white, the colour count 2.
void SetBlackAndWhite(std::array<RGBQUAD, 256>& palette)
{
  // Only these two entries change. Both callers set m_colorCount to 2 themselves.
  palette[0] = RGBQUAD{0, 0, 0, 0};
  palette[1] = RGBQUAD{255, 255, 255, 0};
}

std::array<RGBQUAD, 256> GreyRamp()
{
  std::array<RGBQUAD, 256> ramp{};
  for (int i = 0; i < 256; ++i)
    ramp[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
  return ramp;
}

// The squared RGB distance between a pixel and a palette entry.
std::int64_t Distance(const BYTE* rgb, const RGBQUAD& entry)
{
  // The pixel is stored red first while RGBQUAD is stored blue first, so the entry is read by
  // field name and not by position.
  const std::int64_t dr = rgb[0] - entry.rgbRed, dg = rgb[1] - entry.rgbGreen, db = rgb[2] - entry.rgbBlue;
  return dr * dr + dg * dg + db * db;
}

// Sets bit x of a packed row, the leftmost pixel in the high bit.
void SetBit(BYTE* row, int x)
{
  // This only turns a bit on, so the row must be zeroed beforehand. For x = 10 it sets 0x80 >> 2 =
  // 0x20 in byte 1.
  row[x / 8] = static_cast<BYTE>(row[x / 8] | (0x80 >> (x % 8)));
}

}  // namespace image_convert

int CISImageEx::ConvertTo1BitInto(CISImageEx& destination, int threshold, int mode) const
{
  using namespace image_convert;
  if (!HasPixels())
    return 5;
  // A 1-bit source is copied with its own palette, and neither threshold nor mode has an effect.
  if (m_depth == 1)
    return destination.CopyFrom(*this);
  // Which pixels turn white: by palette entry, by grey level or by colour.
  std::vector<BYTE> white(static_cast<std::size_t>(m_width) * m_height);
  // The mode matters at 8 bits only; 24-bit pixels go through NearWhite whatever it is.
  if (m_depth == 8 && mode != 100) {
    CISImageEx grey;
    if (const int result = ConvertToGrayInto(grey); result != 0)
      return result;
    const BYTE* levels = grey.GetPixels();
    // The comparison includes the threshold: at 128, level 128 turns white and 127 black. A
    // threshold of 0 makes every pixel white, and one above 255 makes none white.
    for (std::size_t i = 0; i < white.size(); ++i)
      white[i] = levels[i] >= threshold ? 1 : 0;
  } else if (m_depth == 8) {
    // Each palette entry is judged once and the pixels then look up the answer. All 256 entries
    // are filled, whatever the colour count, so any index byte finds one.
    std::array<BYTE, 256> entryWhite{};
    for (int i = 0; i < 256; ++i)
      entryWhite[i] = NearWhite(m_palette[i].rgbRed, m_palette[i].rgbGreen, m_palette[i].rgbBlue, threshold) ? 1 : 0;
    for (std::size_t i = 0; i < white.size(); ++i)
      white[i] = entryWhite[m_pixels[i]];
  } else {
    for (std::size_t i = 0; i < white.size(); ++i)
      white[i] = NearWhite(m_pixels[3 * i], m_pixels[3 * i + 1], m_pixels[3 * i + 2], threshold) ? 1 : 0;
  }
  if (destination.Create(m_width, m_height, 1) != 0)
    return 1;
  const int stride = destination.GetRowStride();
  // SetBit never clears a bit, so black pixels and the padding bits at the end of each row rely on
  // these zeros.
  std::fill(destination.m_pixels.begin(), destination.m_pixels.end(), BYTE{0});
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      if (white[static_cast<std::size_t>(y) * m_width + x])
        SetBit(destination.m_pixels.data() + static_cast<std::size_t>(y) * stride, x);
  SetBlackAndWhite(destination.m_palette);
  destination.m_colorCount = 2;
  // The type code comes along with the attributes, so it is still the source's and is not adapted
  // to the new depth.
  destination.CopyAttributes(*this);
  return 0;
}

int CISImageEx::ConvertTo8BitInto(CISImageEx& destination, const RGBQUAD* palette, int colorCount) const
{
  using namespace image_convert;
  if (!HasPixels())
    return 5;
  // For 8-bit and 1-bit sources the palette and colour count passed in are ignored; the image
  // keeps its own palette.
  if (m_depth == 8)
    return destination.CopyFrom(*this);
  if (m_depth == 1) {
    std::vector<BYTE> indexes = IndexRows();
    if (destination.AttachBuffer(std::move(indexes), m_width, m_height, 8, 256, nullptr) != 0)
      return 1;
    // The palette is set separately because AttachBuffer was given none. The pixels are still only
    // 0 or 1, although the colour count is 256.
    destination.m_palette = m_palette;
    destination.CopyAttributes(*this);
    return 0;
  }
  if (destination.Create(m_width, m_height, 8) != 0)
    return 1;
  const std::size_t pixels = static_cast<std::size_t>(m_width) * m_height;
  // The palette must hold at least two entries, because counts below 3, even 0 or negative, are
  // taken as 2. Counts above 256 are cut to 256, so an index always fits a byte.
  if (palette != nullptr) {
    // Each pixel takes the nearest of the palette's first entries.
    const int count = std::clamp(colorCount < 3 ? 2 : colorCount, 2, 256);
    // The comparison is strict, so of two equally near entries the one with the lower index wins.
    for (std::size_t i = 0; i < pixels; ++i) {
      const BYTE* rgb = &m_pixels[3 * i];
      int best = 0;
      for (int entry = 1; entry < count; ++entry)
        if (Distance(rgb, palette[entry]) < Distance(rgb, palette[best]))
          best = entry;
      destination.m_pixels[i] = static_cast<BYTE>(best);
    }
    std::copy_n(palette, count, destination.m_palette.begin());
    destination.m_colorCount = count;
    destination.CopyAttributes(*this);
    return 0;
  }
  // Without a palette: the picture's own colours when there are no more than 256, else the library's
  // quantisation without dithering.
  std::vector<BYTE> rgb(m_pixels.begin(), m_pixels.end());
  std::map<COLORREF, int> colours;
  // Counting stops at the 257th distinct colour, which is enough to know that the picture needs
  // quantising. A picture with exactly 256 colours keeps them all.
  for (std::size_t i = 0; i < pixels && colours.size() <= 256; ++i)
    colours.emplace(RGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]), 0);
  if (colours.size() > 256) {
    InitializeImaging();
    try {
      Magick::Image quantised(m_width, m_height, "RGB", Magick::CharPixel, rgb.data());
      quantised.quantizeDither(false);
      quantised.quantizeColors(256);
      quantised.quantize();
      // The quantised pixels go back into the same buffer, so the steps below work alike on
      // original and reduced colours.
      quantised.write(0, 0, m_width, m_height, "RGB", Magick::CharPixel, rgb.data());
    } catch (const std::bad_alloc&) {
      // Create has already given the destination its zeroed pixels; freeing them keeps a failed
      // conversion from looking like a black picture.
      destination.Free();
      return 1;
    } catch (const Magick::Exception&) {
      destination.Free();
      return 1;
    }
    // The colours gathered so far are the unreduced ones and must go before the reduced set is
    // collected. That set has at most 256 members, so this pass needs no limit and the palette
    // cannot overflow.
    colours.clear();
    for (std::size_t i = 0; i < pixels; ++i)
      colours.emplace(RGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]), 0);
  }
  // Indexes are handed out only once the map is complete. They follow the COLORREF order, where
  // blue weighs most and red least, so black, when present, gets 0.
  int next = 0;
  for (auto& [colour, index] : colours) {
    index = next;
    destination.m_palette[next++] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
  }
  // Every lookup succeeds, because the map was built from this same buffer.
  for (std::size_t i = 0; i < pixels; ++i)
    destination.m_pixels[i] = static_cast<BYTE>(colours.at(RGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2])));
  destination.m_colorCount = next;
  destination.CopyAttributes(*this);
  return 0;
}

int CISImageEx::ConvertToTwoLevelInto(CISImageEx& destination, int threshold) const
{
  using namespace image_convert;
  if (!HasPixels())
    return 5;
  // A failed allocation leaves the destination empty, and the caller finds it so.
  if (destination.Create(m_width, m_height, 8) != 0) {
    // The result is 0 here too, so a caller must test HasPixels to tell success from a failed
    // allocation, as ConvertToTwoLevel does.
    destination.Free();
    return 0;
  }
  const std::size_t pixels = static_cast<std::size_t>(m_width) * m_height;
  if (m_depth == 24) {
    for (std::size_t i = 0; i < pixels; ++i)
      destination.m_pixels[i] = NearWhite(m_pixels[3 * i], m_pixels[3 * i + 1], m_pixels[3 * i + 2], threshold) ? 1 : 0;
  } else {
    // This branch serves 8-bit and 1-bit sources alike, since IndexRows supplies one palette index
    // per pixel.
    std::array<BYTE, 256> entryWhite{};
    for (int i = 0; i < 256; ++i)
      entryWhite[i] = NearWhite(m_palette[i].rgbRed, m_palette[i].rgbGreen, m_palette[i].rgbBlue, threshold) ? 1 : 0;
    const std::vector<BYTE> indexes = IndexRows();
    for (std::size_t i = 0; i < pixels; ++i)
      destination.m_pixels[i] = entryWhite[indexes[i]];
  }
  SetBlackAndWhite(destination.m_palette);
  destination.m_colorCount = 2;
  destination.CopyAttributes(*this);
  return 0;
}

int CISImageEx::ConvertToGrayInto(CISImageEx& destination) const
{
  using namespace image_convert;
  if (!HasPixels())
    return 5;
  if (destination.Create(m_width, m_height, 8) != 0)
    return 1;
  const std::size_t pixels = static_cast<std::size_t>(m_width) * m_height;
  if (m_depth == 24) {
    for (std::size_t i = 0; i < pixels; ++i)
      destination.m_pixels[i] = GreyOf(m_pixels[3 * i], m_pixels[3 * i + 1], m_pixels[3 * i + 2]);
  } else {
    std::array<BYTE, 256> level{};
    for (int i = 0; i < 256; ++i)
      level[i] = GreyOf(m_palette[i].rgbRed, m_palette[i].rgbGreen, m_palette[i].rgbBlue);
    const std::vector<BYTE> indexes = IndexRows();
    for (std::size_t i = 0; i < pixels; ++i)
      destination.m_pixels[i] = level[indexes[i]];
  }
  // In the ramp an entry's index equals its grey level, so the pixel bytes can be read directly as
  // levels, as ConvertTo1BitInto does.
  destination.m_palette = GreyRamp();
  destination.m_colorCount = 256;
  destination.CopyAttributes(*this);
  return 0;
}

int CISImageEx::ConvertTo24BitInto(CISImageEx& destination) const
{
  if (!HasPixels())
    return 5;
  if (m_depth == 24)
    return destination.CopyFrom(*this);
  if (destination.Create(m_width, m_height, 24) != 0)
    return 1;
  const std::vector<BYTE> indexes = IndexRows();
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    // Pixel i fills bytes 3i to 3i + 2 in the order red, green, blue; pixel 2, for instance, fills
    // bytes 6 to 8.
    const RGBQUAD& entry = m_palette[indexes[i]];
    destination.m_pixels[3 * i] = entry.rgbRed;
    destination.m_pixels[3 * i + 1] = entry.rgbGreen;
    destination.m_pixels[3 * i + 2] = entry.rgbBlue;
  }
  destination.m_colorCount = 0;
  destination.CopyAttributes(*this);
  return 0;
}

int CISImageEx::ConvertTo1Bit(int threshold, int mode)
{
  if (!HasPixels())
    return 5;
  if (m_depth == 1)
    return 0;
  // The result is built in a local image and taken over only on success, so a failed conversion
  // leaves this picture as it was.
  CISImageEx converted;
  const int result = ConvertTo1BitInto(converted, threshold, mode);
  return result != 0 ? result : TakeOver(converted);
}

int CISImageEx::ConvertTo8Bit(const RGBQUAD* palette, int colorCount)
{
  if (!HasPixels())
    return 5;
  if (m_depth == 8)
    return 0;
  CISImageEx converted;
  const int result = ConvertTo8BitInto(converted, palette, colorCount);
  return result != 0 ? result : TakeOver(converted);
}

int CISImageEx::ConvertToTwoLevel(int threshold)
{
  // There is no early return for 8-bit pictures, because their depth does not tell whether they
  // are already reduced to black and white.
  CISImageEx converted;
  const int result = ConvertToTwoLevelInto(converted, threshold);
  if (result != 0)
    return result;
  // An empty result with code 0 means the allocation failed. It is turned into 1 here, and this
  // image keeps its pixels.
  return converted.HasPixels() ? TakeOver(converted) : 1;
}

int CISImageEx::ConvertToGray()
{
  // An 8-bit picture is converted as well, since its palette may hold colours or greys in another
  // order than the ramp.
  CISImageEx converted;
  const int result = ConvertToGrayInto(converted);
  return result != 0 ? result : TakeOver(converted);
}

int CISImageEx::ConvertTo24Bit()
{
  if (!HasPixels())
    return 5;
  if (m_depth == 24)
    return 0;
  CISImageEx converted;
  const int result = ConvertTo24BitInto(converted);
  return result != 0 ? result : TakeOver(converted);
}
