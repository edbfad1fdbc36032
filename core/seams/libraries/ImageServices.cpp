/*
 * Keeps the installed imaging functions in one file-local slot and forwards calls to them. Each
 * forwarding function takes its own copy of the set, tests the one member it needs and calls it,
 * so a partly filled set works too.
 */
#include "core/seams/libraries/ImageServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<ImageServices> gImageServices;
}  // namespace

ImageServices InstallImageServices(ImageServices services)
{
  return gImageServices.Exchange(std::move(services));
}

ImageServices GetImageServices()
{
  return gImageServices.Get();
}

int ImageFileTypeOf(const std::string& fileName)
{
  const ImageServices services = gImageServices.Get();
  // An unknown extension may also give 0, so this result does not tell whether the subsystem is
  // installed.
  return services.fileTypeFromExtension ? services.fileTypeFromExtension(fileName) : 0;
}

std::unique_ptr<IImageWrapper> MakeImageWrapper()
{
  const ImageServices services = gImageServices.Get();
  return services.makeImage ? services.makeImage() : nullptr;
}

std::unique_ptr<IThumbnailImage> MakeThumbnailImage()
{
  const ImageServices services = gImageServices.Get();
  return services.makeThumbnailImage ? services.makeThumbnailImage() : nullptr;
}

bool LoadsAsImage(const std::string& fileName)
{
  const ImageServices services = gImageServices.Get();
  return services.loadsAsImage && services.loadsAsImage(fileName);
}
