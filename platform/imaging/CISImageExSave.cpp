// Saving: each type is written from this image or from a copy at the type's depth (24 bits, 8 bits
// over a palette, grey, two levels or 1 bit), encoded into memory whole before a file is touched.
#include "imaging/BmpWriter.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageDest.h"
#include "imaging/ImageFileBytes.h"
#include "imaging/MagickSetup.h"
#include "imaging/PsdWriter.h"

#include <Magick++.h>
#include <cmath>
#include <new>
#include <span>

namespace image_save {

// The library's format name and image type of the types it encodes.
struct Encoder {
  const char* format;
  Magick::ImageType kind;
};

bool EncoderFor(int type, Encoder& encoder)
{
  switch (type) {
  case ImageType::kJpeg:
    encoder = {"JPEG", Magick::TrueColorType};
    return true;
  case ImageType::kJpegGray:
    encoder = {"JPEG", Magick::GrayscaleType};
    return true;
  case ImageType::kPng:
    encoder = {"PNG24", Magick::TrueColorType};
    return true;
  case ImageType::kPng8:
    encoder = {"PNG8", Magick::PaletteType};
    return true;
  case ImageType::kPng1:
    encoder = {"PNG", Magick::BilevelType};
    return true;
  case ImageType::kBmp:
    encoder = {"BMP3", Magick::TrueColorType};
    return true;
  case ImageType::kBmp1:
    encoder = {"BMP3", Magick::BilevelType};
    return true;
  case ImageType::kPcx:
    encoder = {"PCX", Magick::TrueColorType};
    return true;
  case ImageType::kPcx8:
    encoder = {"PCX", Magick::PaletteType};
    return true;
  case ImageType::kTiff:
    encoder = {"TIFF", Magick::TrueColorType};
    return true;
  case ImageType::kTiff8:
    encoder = {"TIFF", Magick::PaletteType};
    return true;
  case ImageType::kTiff1:
    encoder = {"TIFF", Magick::BilevelType};
    return true;
  case ImageType::kTarga:
    encoder = {"TGA", Magick::TrueColorType};
    return true;
  case ImageType::kTarga8:
    encoder = {"TGA", Magick::PaletteType};
    return true;
  case ImageType::kWbmp:
    encoder = {"WBMP", Magick::BilevelType};
    return true;
  case ImageType::kGif:
    encoder = {"GIF", Magick::PaletteType};
    return true;
  default:
    return false;
  }
}

// The resolution a written file of the type states, from the writing image's save resolution: JPEG,
// TIFF and PNG keep it with its unit (the PNG writer turns a unit into pixels per metre), the
// 24 and 8-bit BMP keep it only with a unit, every other type states none.
void SetWriteResolution(Magick::Image& picture, const CISImageEx& image, int type)
{
  bool stated = false;
  switch (type) {
  case ImageType::kJpeg:
  case ImageType::kJpegGray:
  case ImageType::kTiff:
  case ImageType::kTiff8:
  case ImageType::kTiff1:
  case ImageType::kPng:
  case ImageType::kPng8:
  case ImageType::kPng1:
    stated = true;
    break;
  case ImageType::kBmp:
  case ImageType::kBmp8:
    stated = image.GetSaveResolutionUnit() == 2 || image.GetSaveResolutionUnit() == 3;
    break;
  default:
    break;
  }
  picture.modifyImage();
  MagickLib::Image* raw = picture.image();
  raw->x_resolution = stated ? image.GetSaveResolutionX() : 0;
  raw->y_resolution = stated ? image.GetSaveResolutionY() : 0;
  raw->units = !stated                              ? MagickLib::UndefinedResolution
               : image.GetSaveResolutionUnit() == 2 ? MagickLib::PixelsPerInchResolution
               : image.GetSaveResolutionUnit() == 3 ? MagickLib::PixelsPerCentimeterResolution
                                                    : MagickLib::UndefinedResolution;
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

// Encodes `pixels` (at the depth the type writes) as the type with the library, the resolution from
// `resolution` and the other options from `pixels`. 4 when the library fails.
int EncodeWithMagick(const CISImageEx& pixels, const CISImageEx& resolution, int type, ImageDest& destination)
{
  Encoder encoder{};
  if (!EncoderFor(type, encoder))
    return 5;
  InitializeImaging();
  Magick::Blob encoded;
  try {
    const std::vector<BYTE> rgb = RgbRows(pixels);
    Magick::Image picture(pixels.GetWidth(), pixels.GetHeight(), "RGB", Magick::CharPixel, rgb.data());
    if (encoder.kind == Magick::PaletteType) {
      // At most 256 colours come here, so the quantisation keeps them as they are.
      picture.quantizeDither(false);
      picture.quantizeColors(256);
      picture.quantize();
    }
    picture.type(encoder.kind);
    SetWriteResolution(picture, resolution, type);
    if (type == ImageType::kJpeg || type == ImageType::kJpegGray) {
      picture.quality(static_cast<unsigned>(pixels.GetJpegQuality()));
      if (resolution.GetJpegProgressive())
        picture.interlaceType(Magick::LineInterlace);
    }
    // The BMP writer compresses pictures of few colours unless told not to.
    if (type == ImageType::kBmp || type == ImageType::kBmp1)
      picture.compressType(Magick::NoCompression);
    if (type == ImageType::kTiff || type == ImageType::kTiff8 || type == ImageType::kTiff1)
      picture.compressType(TiffCompression(pixels.GetTiffCompression()));
    picture.magick(encoder.format);
    // Palette TIFFs keep eight bits per index whatever their colour count.
    if (type == ImageType::kTiff8) {
      picture.defineValue("tiff", "bits-per-sample", "8");
      picture.depth(8);
    }
    picture.write(&encoded, encoder.format);
  } catch (const Magick::Warning&) {
    // A warning leaves what was encoded in place.
  } catch (const std::bad_alloc&) {
    return 1;
  } catch (const std::exception&) {
    return 4;
  }
  if (encoded.length() == 0)
    return 4;
  const auto* bytes = static_cast<const BYTE*>(encoded.data());
  destination.Bytes().assign(bytes, bytes + encoded.length());
  return 0;
}

// Writes an 8-bit copy: BMP and Photoshop by the writers here, the others by the library. The copy's
// save resolution is a new image's, so only its options travel.
int Write8Bit(const CISImageEx& copy, int type, ImageDest& destination)
{
  const std::span<const RGBQUAD, 256> palette(copy.GetPalette());
  const std::span<const BYTE> indexes(copy.GetPixels(), static_cast<std::size_t>(copy.GetWidth()) * copy.GetHeight());
  try {
    if (type == ImageType::kPsd8) {
      destination.Bytes() = EncodePsd(copy.GetWidth(), copy.GetHeight(), 8, indexes, palette);
      return 0;
    }
    if (type == ImageType::kBmp8) {
      // Pixels per metre of a resolution per inch or per centimetre; none without a unit.
      const int unit = copy.GetSaveResolutionUnit();
      const double perMetre = unit == 2 ? 100 / 2.54 : unit == 3 ? 100 : 0;
      destination.Bytes() = EncodeBmp8(copy.GetWidth(), copy.GetHeight(), indexes, palette, copy.GetBmpRunLength(),
                                       copy.GetSaveResolutionX() * perMetre, copy.GetSaveResolutionY() * perMetre);
      return 0;
    }
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return EncodeWithMagick(copy, copy, type, destination);
}

}  // namespace image_save

int CISImageEx::WriteDest(ImageDest& destination, int type) const
{
  using namespace image_save;
  if (!HasPixels())
    return 5;
  CISImageEx copy;
  switch (type) {
  case ImageType::kJpeg:
  case ImageType::kPng:
  case ImageType::kBmp:
  case ImageType::kPcx:
  case ImageType::kTiff:
  case ImageType::kTarga:
  case ImageType::kPsd: {
    const CISImageEx* wide = this;
    if (m_depth != 24) {
      if (const int result = ConvertTo24BitInto(copy); result != 0)
        return result;
      wide = &copy;
    }
    if (type == ImageType::kPsd) {
      try {
        destination.Bytes() = EncodePsd(m_width, m_height, 24, wide->m_pixels, m_palette);
      } catch (const std::bad_alloc&) {
        return 1;
      }
      return 0;
    }
    return EncodeWithMagick(*wide, *this, type, destination);
  }
  case ImageType::kPng8:
  case ImageType::kBmp8:
  case ImageType::kPcx8:
  case ImageType::kTiff8:
  case ImageType::kTarga8:
  case ImageType::kPsd8:
  case ImageType::kGif:
    if (const int result = ConvertTo8BitInto(copy, nullptr, 0); result != 0)
      return result;
    return Write8Bit(copy, type, destination);
  case ImageType::kJpegGray:
    if (const int result = ConvertToGrayInto(copy); result != 0)
      return result;
    return Write8Bit(copy, type, destination);
  case ImageType::kWbmp:
    if (ConvertToTwoLevelInto(copy, m_threshold) != 0 || !copy.HasPixels())
      return 1;
    return Write8Bit(copy, type, destination);
  case ImageType::kTiff1:
  case ImageType::kPng1:
  case ImageType::kBmp1:
    // The 1-bit copy is written with this image's resolution.
    if (const int result = ConvertTo1BitInto(copy, m_threshold, 0); result != 0)
      return result;
    return EncodeWithMagick(copy, *this, type, destination);
  default:
    // Metafiles, Photo CD and the numbers that name nothing are not written.
    return 5;
  }
}

int CISImageEx::SaveFile(const std::string& path, int type) const
{
  if (!HasPixels())
    return 5;
  if (type == 0)
    type = GetFileTypeFromExtension(path);
  // Encoded into memory and then written to the file: a type that writes nothing leaves the file as it
  // was, and the TIFF writer records the name it writes under, which may be a temporary file's.
  ImageDest destination;
  const int result = WriteDest(destination, type);
  if (result != 0)
    return result;
  return WriteFileBytes(path, destination.Bytes()) ? 0 : 4;
}
