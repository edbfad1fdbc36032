/*
 * Maps a file extension and colour depth, or a type code alone, to a row of one constant table,
 * where the first match wins. The pointers returned refer to that static table, so callers don't
 * free them.
 */
#include "imaging/ImageSaveFormat.h"

#include "afx/TextUtil.h"
#include "imaging/CISImageEx.h"

namespace {

// Searched in this order: the rows of any depth come first for their extensions, and no row serves a
// 1-bit BMP, PNG, PCX, TGA or PSD.
const ImageSaveFormat kSaveFormats[] = {
    {"JPG", 0, ImageType::kJpeg, 0},
    {"JPEG", 0, ImageType::kJpeg, 0},
    {"WBMP", 0, ImageType::kWbmp, 0},
    {"WBM", 0, ImageType::kWbmp, 0},
    {"BMP", 24, ImageType::kBmp, 0},
    {"PNG", 24, ImageType::kPng, 0},
    {"TIF", 24, ImageType::kTiff, kTiffPackBits},
    {"TIFF", 24, ImageType::kTiff, kTiffPackBits},
    {"PCX", 24, ImageType::kPcx, 0},
    {"TGA", 24, ImageType::kTarga, 0},
    {"PSD", 24, ImageType::kPsd, 0},
    {"BMP", 8, ImageType::kBmp8, 1},
    {"PNG", 8, ImageType::kPng8, 0},
    {"TIF", 8, ImageType::kTiff8, kTiffPackBits},
    {"TIFF", 8, ImageType::kTiff8, kTiffPackBits},
    {"PCX", 8, ImageType::kPcx8, 0},
    {"TGA", 8, ImageType::kTarga8, 0},
    {"PSD", 8, ImageType::kPsd8, 0},
    {"TIF", 1, ImageType::kTiff1, kTiffCcittGroup4},
    {"TIFF", 1, ImageType::kTiff1, kTiffCcittGroup4},
    {"GIF", 0, ImageType::kGif, 0},
};

}  // namespace

const ImageSaveFormat* FindImageFormat(const std::string& extension, int depth)
{
  // A row of depth 0 matches whatever depth is asked. "tiff" at depth 8 passes over the 24-bit
  // TIFF row and returns the 8-bit one.
  for (const ImageSaveFormat& row : kSaveFormats)
    if (TextUtil::EqualsNoCase(extension, row.extension) && (row.depth == 0 || row.depth == depth))
      return &row;
  return nullptr;
}

const ImageSaveFormat* FindImageFormatOfType(int type)
{
  // Where two extensions share a type, the earlier row is returned: kJpeg gives the JPG row, not
  // JPEG.
  for (const ImageSaveFormat& row : kSaveFormats)
    if (row.saveType == type)
      return &row;
  return nullptr;
}
