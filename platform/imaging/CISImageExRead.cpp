#include "imaging/CISImageEx.h"
#include "imaging/ExifReader.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/ImageSignature.h"
#include "imaging/MagickSetup.h"
#include "imaging/PsdReader.h"

#include <Magick++.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>
#include <span>

namespace image_read {

struct Reader {
  const char* decoder = nullptr;  // GraphicsMagick's name of the format; null for none
  int depth = 24;                 // bits per pixel of the image read
  int readError = 3;              // the result when the bytes do not decode
};

Reader ReaderOf(int type)
{
  switch (type) {
  case ImageType::kJpeg:
    return {"JPEG", 24, 9};
  case ImageType::kJpegGray:
    return {"JPEG", 8, 9};
  case ImageType::kPng:
    return {"PNG", 24, 15};
  case ImageType::kPng8:
    return {"PNG", 8, 15};
  case ImageType::kPng1:
    return {"PNG", 1, 15};
  case ImageType::kBmp:
    return {"BMP", 24, 6};
  case ImageType::kBmp8:
    return {"BMP", 8, 6};
  case ImageType::kBmp1:
    return {"BMP", 1, 6};
  case ImageType::kPcx:
    return {"PCX", 24, 22};
  case ImageType::kPcx8:
    return {"PCX", 8, 22};
  case ImageType::kTiff:
    return {"TIFF", 24, 20};
  case ImageType::kTiff8:
    return {"TIFF", 8, 20};
  case ImageType::kTiff1:
    return {"TIFF", 1, 20};
  case ImageType::kTarga:
    return {"TGA", 24, 32};
  case ImageType::kTarga8:
    return {"TGA", 8, 32};
  case ImageType::kPsd:
    return {"PSD", 24, 3};
  case ImageType::kPsd8:
    return {"PSD", 8, 3};
  case ImageType::kWbmp:
    return {"WBMP", 8, 3};
  case ImageType::kPhotoCd:
    return {"PCD", 24, 3};
  case ImageType::kGif:
    return {"GIF", 8, 12};
  case ImageType::kWmf:
    return {"WMF", 24, 27};
  default:
    return {};
  }
}

bool StatesResolution(int type)
{
  switch (type) {
  case ImageType::kJpeg:
  case ImageType::kJpegGray:
  case ImageType::kPng:
  case ImageType::kPng8:
  case ImageType::kPng1:
  case ImageType::kBmp:
  case ImageType::kBmp8:
  case ImageType::kTiff:
  case ImageType::kTiff8:
  case ImageType::kTiff1:
    return true;
  default:
    return false;
  }
}

BYTE ChannelByte(Magick::Quantum value)
{
  return static_cast<BYTE>(static_cast<unsigned>(value) * 255u / MaxRGB);
}

// Turns the picture into one of at most `colours` palette entries unless it already is one.
void MakePalette(Magick::Image& picture, unsigned colours)
{
  if (picture.classType() == Magick::PseudoClass && picture.colorMapSize() <= colours)
    return;
  picture.quantizeColors(colours);
  picture.quantize();
}

// The colour count of a GIF: 2 to the bits per pixel its screen descriptor names for the global
// colour table; the colours decoded when it has none.
int GifColourCount(std::span<const BYTE> bytes, int decoded)
{
  // The packed field of the logical screen descriptor: bit 7 a global table, bits 0 to 2 its size.
  constexpr std::size_t kPackedField = 10;
  if (bytes.size() <= kPackedField || (bytes[kPackedField] & 0x80) == 0)
    return decoded;
  return 1 << ((bytes[kPackedField] & 0x07) + 1);
}

// The density of a JPEG's JFIF header (the APP0 segment that follows its start marker): x and y as
// stored and the JFIF unit (0 none, 1 per inch, 2 per centimetre). The decoder library answers 0 by
// 0 for a density of 1 by 1, which the header states as plainly as any other.
struct JfifDensity {
  int x = 0;
  int y = 0;
  int unit = 0;
};

std::optional<JfifDensity> ReadJfifDensity(std::span<const BYTE> bytes)
{
  // Start marker, APP0 marker and length, "JFIF" and NUL, version (2), unit (1), x (2), y (2).
  constexpr std::size_t kHeaderEnd = 18;
  constexpr BYTE kIdentifier[] = {'J', 'F', 'I', 'F', 0};
  if (bytes.size() < kHeaderEnd || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF || bytes[3] != 0xE0 ||
      static_cast<std::size_t>(bytes[4] << 8 | bytes[5]) < kHeaderEnd - 4 ||
      !std::equal(std::begin(kIdentifier), std::end(kIdentifier), &bytes[6]))
    return std::nullopt;
  return JfifDensity{bytes[14] << 8 | bytes[15], bytes[16] << 8 | bytes[17], bytes[13]};
}

bool IsJpeg(int type)
{
  return type == ImageType::kJpeg || type == ImageType::kJpegGray;
}

}  // namespace image_read

int CISImageEx::ReadSource(ImageMemorySource& source, int type, SIZE atLeast)
{
  using namespace image_read;
  Free();
  m_readFullSize = SIZE{0, 0};
  const Reader reader = ReaderOf(type);
  if (reader.decoder == nullptr)
    return 0;
  const std::span<const BYTE> bytes = source.Remaining();
  // Only bytes that open as the format asked for reach the library, which would otherwise decode
  // whatever format the bytes look like.
  if (bytes.empty() || !OpensAs(type, bytes))
    return reader.readError;
  if (type == ImageType::kPsd || type == ImageType::kPsd8)
    return ReadPhotoshop(bytes, type);
  InitializeImaging();
  const BlobDecoding decoding;
  // A photograph's camera may have stored it turned: the size wanted is as it is shown.
  const int orientation = IsJpeg(type) ? ExifOrientation(ExifReader(bytes)) : 1;
  const bool quarterTurn = orientation >= 5 && orientation <= 8;
  const bool scaled = IsJpeg(type) && atLeast.cx > 0 && atLeast.cy > 0;
  SIZE full{};
  Magick::Image picture;
  try {
    const Magick::Blob blob(bytes.data(), bytes.size());
    // The header's size first, so that a picture too large is refused before its pixels are made.
    Magick::Image probe;
    probe.magick(reader.decoder);
    // A metafile is rendered at its own frame at screen resolution.
    if (type == ImageType::kWmf)
      probe.density(Magick::Geometry(96, 96));
    probe.ping(blob);
    if (static_cast<long long>(probe.columns()) * probe.rows() > kMaxReadPixels)
      return 1;
    full = quarterTurn ? SIZE{static_cast<LONG>(probe.rows()), static_cast<LONG>(probe.columns())}
                       : SIZE{static_cast<LONG>(probe.columns()), static_cast<LONG>(probe.rows())};
    picture.magick(reader.decoder);
    // The JPEG decoder takes the size as the least it must give and scales by a power of two down to it.
    if (scaled)
      picture.size(quarterTurn ? Magick::Geometry(atLeast.cy, atLeast.cx) : Magick::Geometry(atLeast.cx, atLeast.cy));
    // Only the first frame of an animation or the first page of a document is decoded.
    picture.subImage(0);
    picture.subRange(1);
    if (type == ImageType::kWmf)
      picture.density(Magick::Geometry(96, 96));
    try {
      picture.read(blob);
    } catch (const Magick::Warning&) {
      // A warning leaves a usable picture; the size test below tells.
    }
    const int width = static_cast<int>(picture.columns());
    const int height = static_cast<int>(picture.rows());
    if (width <= 0 || height <= 0)
      return reader.readError;
    // The decoder writes every byte of the rows below, so they are not cleared first.
    if (reader.depth == 24) {
      if (Allocate(width, height, 24) != 0)
        return 1;
      picture.write(0, 0, width, height, "RGB", Magick::CharPixel, m_pixels.data());
      m_colorCount = 0;
    } else if (type == ImageType::kJpegGray) {
      picture.type(Magick::GrayscaleType);
      if (Allocate(width, height, 8) != 0)
        return 1;
      picture.write(0, 0, width, height, "R", Magick::CharPixel, m_pixels.data());
      for (int i = 0; i < 256; ++i)
        m_palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
      m_colorCount = 256;
    } else {
      MakePalette(picture, reader.depth == 1 ? 2 : 256);
      if (Allocate(width, height, reader.depth) != 0)
        return 1;
      const unsigned entries = picture.colorMapSize();
      for (unsigned i = 0; i < entries; ++i) {
        const Magick::Color colour = picture.colorMap(i);
        m_palette[i] = RGBQUAD{ChannelByte(colour.blueQuantum()), ChannelByte(colour.greenQuantum()),
                               ChannelByte(colour.redQuantum()), 0};
      }
      m_colorCount = static_cast<int>(entries);
      picture.getConstPixels(0, 0, width, height);
      const Magick::IndexPacket* indexes = picture.getConstIndexes();
      // A 1-bit TIFF holds white at entry 0 and black at entry 1 whatever order the decoder chose.
      const bool whiteFirst = type == ImageType::kTiff1;
      std::array<BYTE, 256> remap{};
      for (unsigned i = 0; i < entries && i < remap.size(); ++i) {
        const RGBQUAD& entry = m_palette[i];
        remap[i] =
            whiteFirst ? (entry.rgbRed + entry.rgbGreen + entry.rgbBlue < 3 * 128 ? 1 : 0) : static_cast<BYTE>(i);
      }
      if (whiteFirst) {
        m_palette[0] = RGBQUAD{255, 255, 255, 0};
        m_palette[1] = RGBQUAD{0, 0, 0, 0};
        m_colorCount = 2;
      }
      // The counts the format itself fixes: a palette TIFF holds 256 entries, a WBMP two, a GIF those
      // of its global colour table.
      if (type == ImageType::kTiff8)
        m_colorCount = 256;
      else if (type == ImageType::kWbmp)
        m_colorCount = 2;
      else if (type == ImageType::kGif)
        m_colorCount = GifColourCount(bytes, m_colorCount);
      const int stride = GetRowStride();
      for (int y = 0; y < height; ++y) {
        BYTE* row = m_pixels.data() + static_cast<std::size_t>(y) * stride;
        if (reader.depth == 1)
          std::fill(row, row + stride, BYTE{0});
        for (int x = 0; x < width; ++x) {
          const BYTE index = remap[indexes[static_cast<std::size_t>(y) * width + x] & 0xFF];
          if (reader.depth == 8)
            row[x] = index;
          else if (index != 0)
            row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
      }
    }
  } catch (const std::bad_alloc&) {
    Free();
    return 1;
  } catch (const Magick::ErrorType&) {
    // The library's font errors: a metafile's text whose font file cannot be read (the library's
    // font list names files a machine may lack) is not drawn, and no picture is made. Said as such,
    // not as a damaged metafile.
    Free();
    return type == ImageType::kWmf ? kFontUnavailable : reader.readError;
  } catch (const Magick::Exception&) {
    Free();
    return reader.readError;
  }
  // A photograph is shown as its camera's orientation tag says; its bytes stay as they are.
  if (IsJpeg(type))
    if (const int result = TurnUpright(orientation); result != 0) {
      Free();
      return result;
    }
  m_typeCode = type;
  m_reserved = 0;
  // A metafile's resolution is that of its rendering: the resolutions stay as they were.
  if (type == ImageType::kWmf) {
    m_readFullSize = SIZE{m_width, m_height};
    return 0;
  }
  // JPEG, PNG, BMP and TIFF state their resolution; every other format reads as 300 by 300 without unit.
  const auto jfif = IsJpeg(type) ? ReadJfifDensity(bytes) : std::nullopt;
  if (jfif) {
    m_readResX = jfif->x;
    m_readResY = jfif->y;
    m_readResUnit = jfif->unit == 1 ? 2 : jfif->unit == 2 ? 3 : 1;
  } else if (StatesResolution(type)) {
    m_readResX = picture.xResolution();
    m_readResY = picture.yResolution();
    const Magick::ResolutionType units = picture.resolutionUnits();
    m_readResUnit = units == Magick::PixelsPerInchResolution         ? 2
                    : units == Magick::PixelsPerCentimeterResolution ? 3
                                                                     : 1;
  } else {
    m_readResX = 300;
    m_readResY = 300;
    m_readResUnit = 1;
  }
  SetSaveResolution(std::trunc(m_readResX), std::trunc(m_readResY), m_readResUnit);
  if (type == ImageType::kTiff || type == ImageType::kTiff8)
    CorrectTiffAspect();
  m_readFullSize = scaled ? full : SIZE{m_width, m_height};
  return 0;
}

int CISImageEx::ReadPhotoshop(std::span<const BYTE> bytes, int type)
{
  constexpr int kReadError = 3;
  PsdPicture picture;
  try {
    if (!ReadPsd(bytes, kMaxReadPixels, picture))
      return kReadError;
    int result = 0;
    if (picture.mode == 3) {
      result = AttachBuffer(std::move(picture.pixels), picture.width, picture.height, 24, 0, nullptr);
      if (result == 0 && type == ImageType::kPsd8)
        result = ConvertTo8Bit(nullptr, 0);
    } else {
      // A bitmap's set bits are black; grey and duotone levels index the grey ramp.
      if (picture.mode == 0) {
        picture.palette[0] = RGBQUAD{255, 255, 255, 0};
        picture.palette[1] = RGBQUAD{0, 0, 0, 0};
      }
      result = AttachBuffer(std::move(picture.pixels), picture.width, picture.height, 8, picture.mode == 0 ? 2 : 256,
                            picture.palette.data());
      if (result == 0 && type == ImageType::kPsd)
        result = ConvertTo24Bit();
    }
    if (result != 0) {
      Free();
      return result;
    }
  } catch (const std::bad_alloc&) {
    Free();
    return 1;
  }
  m_typeCode = type;
  m_reserved = 0;
  // The format states no resolution that is read: 300 by 300 without unit.
  m_readResX = m_readResY = 300;
  m_readResUnit = 1;
  SetSaveResolution(300, 300, 1);
  m_readFullSize = SIZE{m_width, m_height};
  return 0;
}

void CISImageEx::CorrectTiffAspect()
{
  // The ratio of the vertical to the horizontal resolution; square enough within a quarter.
  if (m_readResX == 0 || m_readResX == m_readResY)
    return;
  const double ratio = m_readResY / m_readResX;
  if (ratio == 0 || std::abs(ratio - 1) <= 0.25)
    return;
  // The height that makes the pixels square, cut to a whole number; nothing to do when it does not fit.
  const double stretched = std::trunc(m_height / ratio);
  if (stretched < 1 || static_cast<double>(m_width) * stretched > static_cast<double>(kMaxReadPixels))
    return;
  const int height = static_cast<int>(stretched);
  CISImageEx square;
  if (square.Allocate(m_width, height, m_depth) != 0)
    return;
  // Each new row repeats the source row it falls in (64-bit row arithmetic).
  const std::size_t stride = static_cast<std::size_t>(GetRowStride());
  for (int y = 0; y < height; ++y) {
    const std::size_t from = static_cast<std::size_t>(static_cast<std::int64_t>(y) * m_height / height);
    std::copy_n(m_pixels.data() + from * stride, stride, square.m_pixels.data() + static_cast<std::size_t>(y) * stride);
  }
  m_pixels = std::move(square.m_pixels);
  m_height = height;
}
