#include "images/conversion/ConvertImageFile.h"

#include "core/display/kImageConversionSettings.h"
#include "core/display/kResourcePath.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/kAppdataPath.h"
#include "imaging/kISImageExtended.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr UINT kUnsupportedFormatString = 5185;  // "File format is not supported"
constexpr UINT kImageOpenErrorString = 5187;     // "Image file open error"
constexpr UINT kNoWorkFolderString = 5170;       // "Unable to create user AppData folder"
constexpr UINT kImageSaveFailedString = 6533;    // "Image save failed."
// Where the failures stand in the error numbering of results.
constexpr int kConversionModule = 21;
constexpr int kLoadLine = 1;
constexpr int kNameLine = 2;
constexpr int kSaveLine = 3;
// The converted file outlives the attaching for the hours the settings give temporary files, four
// while no globals are loaded.
constexpr std::int64_t kDefaultLifetimeSeconds = 14400;

kResult Failure(UINT message, int line, const std::string& detail)
{
  kResult result(false, message, kConversionModule, line);
  result.m_msgText += detail;
  return result;
}

}  // namespace

kResult ConvertImageFile(const std::string& sourcePath, std::string& temporaryPath,
                         const kImageConversionSettings& settings)
{
  temporaryPath.clear();
  kISImageExtended image;
  if (const int loaded = image.LoadFile(sourcePath, 0); loaded != 0) {
    const UINT message = loaded == kUnsupportedFormat ? kUnsupportedFormatString : kImageOpenErrorString;
    return Failure(message, kLoadLine, " - " + GetImageErrorText(loaded) + " (" + sourcePath + ")");
  }
  std::string extension = kResourcePath(sourcePath).GetExtension();
  // Shrunk (or, for a picture just over the limit, brought) to the limit along its longer side.
  if (settings.pixelLimit > 0 && std::max(image.GetWidth(), image.GetHeight()) > settings.pixelLimit) {
    if (const int scaled = image.ScaleToFit(settings.pixelLimit, settings.pixelLimit); scaled != 0)
      return Failure(kImageSaveFailedString, kSaveLine, " - " + GetImageErrorText(scaled));
  }
  if (settings.format != 0)
    extension = settings.extension;
  const kGlobals* globals = GetCurrentGlobals();
  const std::int64_t lifetime = globals ? globals->GetTempFileLifetime(kLifetimeHours) : kDefaultLifetimeSeconds;
  std::string path;
  std::string error;
  if (!kAppdataPath().CreateTempFileName(path, extension, lifetime, error))
    return Failure(kNoWorkFolderString, kNameLine, error);
  image.SetJpegQuality(settings.quality);
  if (const int saved = image.SaveFile(path, settings.format != 0 ? settings.format : image.GetTypeCode()); saved != 0)
    return Failure(kImageSaveFailedString, kSaveLine, " - " + GetImageErrorText(saved));
  temporaryPath = path;
  return kResult(true, 0, kConversionModule, kSaveLine);
}
