/*
 * Exports a drawing as a WMF, EMF or raster file, chosen by the extension of the file name. The
 * chosen branch writes to the path a PartFile supplies, and the file is committed only when no
 * error code was set. One code variable carries the outcome through the steps and ends in a single
 * error text. The raster branch packs a bitmap, loads it into an image object, crops it when there
 * is no margin, looks up the save format and saves.
 */
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/TextUtil.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/base/VariantHelpers.h"
#include "core/display/PlaceableMetafile.h"
#include "core/files/FileHelpers.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "drawing/drawings/kDrawing.h"
#include "imaging/ImageSaveFormat.h"
#include "imaging/kISImageExtended.h"
#include "storage/PartFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Numbers of strings in the language library: this one is the closing part of every export error,
// the others are the leading texts.
constexpr UINT kExportDetails = 6360;
constexpr UINT kBitmapFailed = 6754;
constexpr UINT kBadDepth = 6756;
constexpr UINT kEmfCreateFailed = 6759;
constexpr UINT kEmfCopyFailed = 6760;
constexpr UINT kImageLoadFailed = 6766;
constexpr UINT kNoExtension = 6772;
constexpr UINT kWmfWriteFailed = 6774;
constexpr UINT kBadResolution = 6777;
constexpr UINT kWmfCreateFailed = 6778;
constexpr UINT kBadQuality = 6779;
constexpr UINT kUnknownFormat = 6783;
// Shared by a failed save and a failed commit; the detail after it gives the imaging error.
constexpr UINT kImagingFailed = 1;
// The old-style metafile's extents are in 0.01 mm, so its placeable header counts 2540 to the inch.
constexpr WORD kWmfUnitsPerInch = 2540;

int OptionValue(const std::string& options, const char* key, const char* defaultValue)
{
  // A value that does not start with a number reads as 0, so a Quality of "high" fails the range
  // check and a Compress of "yes" means no compression.
  return std::atoi(GetKeyValue(options, key, defaultValue).c_str());
}

// The text after the last "." with trailing blanks removed; empty without a ".".
std::string ExtensionOf(const std::string& fileName)
{
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string::npos)
    return {};
  std::string extension = fileName.substr(dot + 1);
  // With nothing but blanks the search gives npos, and npos + 1 is 0, so the whole text goes: "a.
  // " has no extension, while "a.png " has "png".
  extension.erase(extension.find_last_not_of(' ') + 1);
  return extension;
}

// Writes the bytes to a new or truncated file; the system's error number, 0 on success.
int WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return errno;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = written ? 0 : errno;
  // Closing flushes buffered bytes, so a full disk may show only here. An earlier write error
  // takes precedence over one from closing.
  if (std::fclose(file) != 0 && written)
    return errno;
  return writeError;
}

// The world rectangle shrunk by the fractions the crop box takes off an image of W x H pixels, each
// change rounded with exact halves toward zero; world y grows upward.
void ShrinkByCrop(SRect& rect, const RECT& box, int imageWidth, int imageHeight)
{
  // The world extents before any change.
  const double width = static_cast<double>(rect.right) - rect.left;
  const double height = static_cast<double>(rect.top) - rect.bottom;
  const double w = imageWidth;
  const double h = imageHeight;
  // A box from 10 to 190 in an image 200 wide moves a world range of 0 to 1000 to 50 to 950. Both
  // sides use the width taken beforehand; using the already narrowed 950 for the right side would
  // take off too little.
  rect.left += RoundToInt(box.left / w * width);
  rect.right -= RoundToInt((w - box.right) / w * width);
  rect.top -= RoundToInt(box.top / h * height);
  rect.bottom += RoundToInt((h - box.bottom) / h * height);
}

// The error text of a failed export: the code's string, or "(code)" when the library has none, the
// detail, then the file, settings and options.
std::string ExportErrorText(UINT code, const std::string& detail, const std::string& fileName, short colorBits,
                            short resolution, const std::string& options)
{
  std::string text = LoadResString(code);
  if (text.empty())
    text = "(" + std::to_string(code) + ")";
  // Two shorts need at most 14 characters and the terminator, so 32 bytes always hold them.
  char settings[32];
  std::snprintf(settings, sizeof settings, "%d, %d", colorBits, resolution);
  return text + detail + FormatNumberedMessage(kExportDetails, {fileName, settings, options});
}

}  // namespace

// On success the error text is emptied. The rectangle and pixel size are reported for raster
// formats only, and may already be filled when a later step fails, so callers should use them only
// after a true result.
bool kDrawing::Exec_ExportImage(const std::string& fileName, short colorBits, short resolution, std::string options,
                                int width, int height, int margin, std::string& error, SRect* outRect, SIZE* outSize,
                                const SRect* area)
{
  Exec_ApplyTextSize();
  // Asking for an area forces fitting, whatever the options say.
  const bool fit = OptionValue(options, "FitToDrawing", "0") != 0 || area != nullptr;
  const std::string extension = ExtensionOf(fileName);
  UINT code = extension.empty() ? kNoExtension : 0;
  std::string detail;
  storage::PartFile target(fileName);

  if (TextUtil::EqualsNoCase(extension, "wmf")) {
    WmfPicture picture;
    if (!Exec_RenderWmf(picture, width, height, margin))
      code = kWmfCreateFailed;
    else if (!WritePlaceableMetafile(picture.bits, RECT{0, 0, picture.xExt, picture.yExt}, kWmfUnitsPerInch,
                                     target.WritePath().string()))
      code = kWmfWriteFailed;
  } else if (TextUtil::EqualsNoCase(extension, "emf")) {
    std::vector<BYTE> emf;
    if (!Exec_RenderEmf(emf, width, height, margin, fit)) {
      code = kEmfCreateFailed;
    } else if (const int systemError = WriteBytes(target.WritePath().string(), emf); systemError != 0) {
      code = kEmfCopyFailed;
      // The system's number is appended to the message, for instance " (28)".
      detail = " (" + std::to_string(systemError) + ")";
    }
  } else {
    const int compress = OptionValue(options, "Compress", "0");
    const int quality = OptionValue(options, "Quality", "75");
    // Each failing check overwrites the code, so the last one is reported.
    if (colorBits != 1 && colorBits != 8 && colorBits != 24)
      code = kBadDepth;
    // Both limits are allowed values. A depth of 4 with a resolution of 10 reports the resolution,
    // and a missing extension found earlier gives way to any of these codes too.
    if (resolution < 25 || resolution > 1200)
      code = kBadResolution;
    // Checked for all raster formats although only JPEG uses it, so a Quality of 10 also stops a
    // PNG.
    if (quality < 25 || quality > 100)
      code = kBadQuality;

    GlobalBlock dib;
    SRect shown;
    if (code == 0) {
      // The fit flag becomes the crop argument, which trims the bitmap to the fitted content plus
      // its margin.
      dib = Qry_Bitmap(colorBits, resolution, width, height, margin, fit, &shown, area);
      if (dib.IsNull())
        code = kBitmapFailed;
      else if (outRect)
        *outRect = shown;
    }
    kISImageExtended image;
    if (code == 0 && image.FromDIB(dib) != 0)
      code = kImageLoadFailed;
    // Released whether or not loading worked; nothing below may use it.
    dib.Free();

    // For margin 0 the bitmap is still rendered with a margin of 2 pixels, so the image is cut
    // here to the border rectangle it reports.
    if (code == 0 && margin == 0 && image.GetWidth() >= 1 && image.GetHeight() >= 1) {
      // Read before cropping, because the box is measured in the uncropped image.
      const int imageWidth = image.GetWidth();
      const int imageHeight = image.GetHeight();
      RECT box{};
      // The world rectangle follows only a crop that took place and left a box with some area. A
      // failed crop is no error: the image is saved uncropped.
      if (image.GetBorderRect(box) && image.Crop(box) == 0 && outRect && box.right > box.left && box.bottom > box.top)
        ShrinkByCrop(*outRect, box, imageWidth, imageHeight);
    }
    const ImageSaveFormat* format = nullptr;
    if (code == 0) {
      // The depth takes part in the lookup because BMP and TIFF have save types of their own for
      // some depths.
      format = FindImageFormat(TextUtil::ToUpper(extension), colorBits);
      if (!format)
        code = kUnknownFormat;
    }
    if (code == 0) {
      // These settings must be on the image before it is saved. Run-length coding applies only to
      // the 8-bit BMP type, and the TIFF compression comes from the format entry.
      if (compress != 0 && format->saveType == ImageType::kBmp8)
        image.SetBmpRunLength(true);
      if (compress != 0 && (format->saveType == ImageType::kTiff || format->saveType == ImageType::kTiff8 ||
                            format->saveType == ImageType::kTiff1))
        image.SetTiffCompression(format->compression);
      if (format->saveType == ImageType::kJpeg)
        image.SetJpegQuality(quality);
      // Taken after cropping, so it is the size of the image as saved.
      if (outSize)
        *outSize = SIZE{image.GetWidth(), image.GetHeight()};
      if (const int result = image.SaveFile(target.WritePath().string(), format->saveType); result != 0) {
        code = kImagingFailed;
        detail = " - " + GetImageErrorText(result);
      }
    }
  }

  // Reached with code 0 only, so a failed rendering or write never commits the target.
  if (code == 0 && !storage::Succeeded(target.Commit())) {
    code = kImagingFailed;
    detail = " - " + GetImageErrorText(4);
  }
  if (code == 0) {
    error.clear();
    return true;
  }
  // The message names the file the caller asked for, not the path actually written to.
  error = ExportErrorText(code, detail, fileName, colorBits, resolution, options);
  return false;
}
