/*
 * Forwards image work to functions that are installed together in one shared slot. Each wrapper
 * takes its own copy of the installed set, tests the one function it needs and calls it, or else
 * does nothing, answers false or returns the given defaults. Functions without a wrapper here are
 * reached through GetImageShapeServices, and the caller then has to make the same test.
 */
#include "shapes/seams/ImageShapeServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<ImageShapeServices> gImageShapes;
}  // namespace

ImageShapeServices SetImageShapeServices(ImageShapeServices services)
{
  // The whole set is replaced, so a set with only isImage filled drops the other functions.
  return gImageShapes.Exchange(std::move(services));
}

ImageShapeServices GetImageShapeServices()
{
  return gImageShapes.Get();
}

bool IsImageShape(const kShape& shape)
{
  const ImageShapeServices services = gImageShapes.Get();
  // The test comes first because calling an empty std::function throws std::bad_function_call.
  return services.isImage && services.isImage(shape);
}

void CopyImageToClipboard(kShape& image, SDC& dc, const kDgmScale& scale)
{
  const ImageShapeServices services = gImageShapes.Get();
  if (services.copyToClipboard)
    services.copyToClipboard(image, dc, scale);
}

void PrepareImageForPaste(kShape& image, const SPoint* target)
{
  const ImageShapeServices services = gImageShapes.Get();
  if (services.prepareForPaste)
    services.prepareForPaste(image, target);
}

bool WriteImageToStorage(kShape& image, storage::Storage& storage, const std::string& guid,
                         const std::string& streamName)
{
  const ImageShapeServices services = gImageShapes.Get();
  return services.writeToStorage && services.writeToStorage(image, storage, guid, streamName);
}

void ReleaseImageData(kShape& image)
{
  const ImageShapeServices services = gImageShapes.Get();
  if (services.releaseImageData)
    services.releaseImageData(image);
}

void ReleaseImagePicture(kShape& image)
{
  const ImageShapeServices services = gImageShapes.Get();
  if (services.releasePicture)
    services.releasePicture(image);
}

bool ReadImageEffects(const kShape& image, ImageEffectValues& values)
{
  const ImageShapeServices services = gImageShapes.Get();
  // Without the function, values keeps what the caller put in it, so check the result before
  // reading it.
  return services.effects && services.effects(image, values);
}

bool ReadImageExifGps(kShape& image, ImageGpsTexts& gps)
{
  const ImageShapeServices services = gImageShapes.Get();
  return services.exifGps && services.exifGps(image, gps);
}

ImageConversionChoice ImageConversionSettings(const std::string& section, const ImageConversionChoice& defaults)
{
  const ImageShapeServices services = gImageShapes.Get();
  // The fallback is a copy of all the defaults; section is then not looked at.
  return services.conversionSettings ? services.conversionSettings(section, defaults) : defaults;
}
