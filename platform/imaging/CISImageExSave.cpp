#include "imaging/BmpWriter.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageFileBytes.h"
#include "imaging/MagickSetup.h"
#include "imaging/PsdWriter.h"

#include <Magick++.h>
#include <map>

namespace {

// Whether a colour lies within the tolerance 3 x threshold squared of white, in squared distance.
bool NearWhite(const BYTE* rgb, int threshold)
{
  const long long dr = 255 - rgb[0], dg = 255 - rgb[1], db = 255 - rgb[2];
  return dr * dr + dg * dg + db * db <= 3LL * threshold * threshold;
}

// The image's pixels as rows of red, green, blue.
std::vector<BYTE> RgbRows(const CISImageEx& image)
{
  std::vector<BYTE> rgb(static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3);
  std::size_t at = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const COLORREF colour = image.GetPixelColor(x, y);
      rgb[at++] = GetRValue(colour);
      rgb[at++] = GetGValue(colour);
      rgb[at++] = GetBValue(colour);
    }
  return rgb;
}

Magick::Image ToMagick(const CISImageEx& image, const std::vector<BYTE>& rgb)
{
  return Magick::Image(image.GetWidth(), image.GetHeight(), "RGB", Magick::CharPixel, rgb.data());
}

// Rows of at most 256 colours: the colours themselves when there are no more, else the library's
// quantisation without dithering, as palette indexes with their palette.
struct IndexedRows {
  std::vector<BYTE> indexes;
  std::array<RGBQUAD, 256> palette{};
};

IndexedRows Indexed(const CISImageEx& image, std::vector<BYTE> rgb)
{
  std::map<COLORREF, int> colours;
  for (std::size_t i = 0; i < rgb.size() && colours.size() <= 256; i += 3)
    colours.emplace(RGB(rgb[i], rgb[i + 1], rgb[i + 2]), 0);
  if (colours.size() > 256) {
    Magick::Image quantised = ToMagick(image, rgb);
    quantised.quantizeDither(false);
    quantised.quantizeColors(256);
    quantised.quantize();
    quantised.write(0, 0, image.GetWidth(), image.GetHeight(), "RGB", Magick::CharPixel, rgb.data());
    colours.clear();
    for (std::size_t i = 0; i < rgb.size(); i += 3)
      colours.emplace(RGB(rgb[i], rgb[i + 1], rgb[i + 2]), 0);
  }
  IndexedRows rows;
  int next = 0;
  for (auto& [colour, index] : colours) {
    index = next;
    rows.palette[next++] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
  }
  rows.indexes.reserve(rgb.size() / 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3)
    rows.indexes.push_back(static_cast<BYTE>(colours.at(RGB(rgb[i], rgb[i + 1], rgb[i + 2]))));
  return rows;
}

void SetDensity(Magick::Image& picture, const CISImageEx& image)
{
  picture.density(Magick::Geometry(static_cast<unsigned>(image.GetSaveResolutionX()),
                                   static_cast<unsigned>(image.GetSaveResolutionY())));
  switch (image.GetSaveResolutionUnit()) {
  case 2:
    picture.resolutionUnits(Magick::PixelsPerInchResolution);
    break;
  case 3:
    picture.resolutionUnits(Magick::PixelsPerCentimeterResolution);
    break;
  default:
    picture.resolutionUnits(Magick::UndefinedResolution);
    break;
  }
}

Magick::CompressionType TiffCompression(int value)
{
  switch (value) {
  case kTiffPackBits:
    return Magick::RLECompression;
  case kTiffCcittGroup4:
    return Magick::Group4Compression;
  default:
    return Magick::NoCompression;
  }
}

// The library's format name, image type and whether the image goes to two levels, by type code.
struct Writer {
  const char* format;
  Magick::ImageType kind;
  bool twoLevel;
};

bool WriterFor(int type, Writer& writer)
{
  switch (type) {
  case ImageType::kJpeg:
    writer = {"JPEG", Magick::TrueColorType, false};
    return true;
  case ImageType::kJpegGray:
    writer = {"JPEG", Magick::GrayscaleType, false};
    return true;
  case ImageType::kPng:
    writer = {"PNG24", Magick::TrueColorType, false};
    return true;
  case ImageType::kPng8:
    writer = {"PNG8", Magick::PaletteType, false};
    return true;
  case ImageType::kPng1:
    writer = {"PNG", Magick::BilevelType, true};
    return true;
  case ImageType::kBmp:
    writer = {"BMP3", Magick::TrueColorType, false};
    return true;
  case ImageType::kBmp1:
    writer = {"BMP3", Magick::BilevelType, true};
    return true;
  case ImageType::kPcx:
    writer = {"PCX", Magick::TrueColorType, false};
    return true;
  case ImageType::kPcx8:
    writer = {"PCX", Magick::PaletteType, false};
    return true;
  case ImageType::kTiff:
    writer = {"TIFF", Magick::TrueColorType, false};
    return true;
  case ImageType::kTiff8:
    writer = {"TIFF", Magick::PaletteType, false};
    return true;
  case ImageType::kTiff1:
    writer = {"TIFF", Magick::BilevelType, true};
    return true;
  case ImageType::kTarga:
    writer = {"TGA", Magick::TrueColorType, false};
    return true;
  case ImageType::kTarga8:
    writer = {"TGA", Magick::PaletteType, false};
    return true;
  case ImageType::kWbmp:
    writer = {"WBMP", Magick::BilevelType, true};
    return true;
  case ImageType::kGif:
    writer = {"GIF", Magick::PaletteType, false};
    return true;
  default:
    return false;
  }
}

}  // namespace

int CISImageEx::SaveFile(const std::string& path, int type) const
{
  if (!HasPixels())
    return 5;
  if (type == 0)
    type = GetFileTypeFromExtension(path);
  std::vector<BYTE> rgb = RgbRows(*this);

  if (type == ImageType::kPsd || type == ImageType::kPsd8) {
    if (type == ImageType::kPsd)
      return WritePsd(path, GetWidth(), GetHeight(), 24, rgb, m_palette) ? 0 : 4;
    const IndexedRows rows = Indexed(*this, std::move(rgb));
    return WritePsd(path, GetWidth(), GetHeight(), 8, rows.indexes, rows.palette) ? 0 : 4;
  }
  if (type == ImageType::kBmp8) {
    // Pixels per metre of a resolution per inch or per centimetre; none without a unit.
    const double perMetre = GetSaveResolutionUnit() == 2 ? 100 / 2.54 : GetSaveResolutionUnit() == 3 ? 100 : 0;
    const IndexedRows rows = Indexed(*this, std::move(rgb));
    return WriteBmp8(path, GetWidth(), GetHeight(), rows.indexes, rows.palette, GetBmpRunLength(),
                     GetSaveResolutionX() * perMetre, GetSaveResolutionY() * perMetre)
               ? 0
               : 4;
  }
  Writer writer;
  if (!WriterFor(type, writer))
    return 5;
  InitializeImaging();
  if (writer.twoLevel)
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
      const BYTE level = NearWhite(&rgb[i], GetThreshold()) ? 255 : 0;
      rgb[i] = rgb[i + 1] = rgb[i + 2] = level;
    }
  // Encoded into memory and then written to the file: the TIFF writer records the name it writes
  // under as the document's name, and the file given here may be a temporary one.
  Magick::Blob encoded;
  try {
    Magick::Image picture = ToMagick(*this, rgb);
    if (writer.kind == Magick::PaletteType) {
      picture.quantizeDither(false);
      picture.quantizeColors(256);
      picture.quantize();
    }
    picture.type(writer.kind);
    SetDensity(picture, *this);
    if (type == ImageType::kJpeg || type == ImageType::kJpegGray)
      picture.quality(static_cast<unsigned>(GetJpegQuality()));
    // The BMP writer compresses pictures of few colours unless told not to.
    if (type == ImageType::kBmp || type == ImageType::kBmp1)
      picture.compressType(Magick::NoCompression);
    if (type == ImageType::kTiff || type == ImageType::kTiff8 || type == ImageType::kTiff1)
      picture.compressType(TiffCompression(GetTiffCompression()));
    picture.magick(writer.format);
    // Palette TIFFs keep eight bits per index whatever their colour count.
    if (type == ImageType::kTiff8) {
      picture.defineValue("tiff", "bits-per-sample", "8");
      picture.depth(8);
    }
    picture.write(&encoded, writer.format);
  } catch (const Magick::Warning&) {
    // A warning leaves what was encoded in place.
  } catch (const std::exception&) {
    return 4;
  }
  if (encoded.length() == 0)
    return 4;
  const auto* bytes = static_cast<const BYTE*>(encoded.data());
  return WriteFileBytes(path, std::vector<BYTE>(bytes, bytes + encoded.length())) ? 0 : 4;
}
