#include "images/startup/ImagesStartup.h"

#include "core/display/kImageConversionSettings.h"
#include "core/seams/libraries/ImageServices.h"
#include "core/seams/module/ModuleHooks.h"
#include "images/shape/ImageShapeInstall.h"
#include "images/startup/ImageWrapper.h"
#include "imaging/CISImageEx.h"
#include "imaging/MagickSetup.h"
#include "shapes/seams/ImageShapeServices.h"

#include <memory>

namespace {

// The section's conversion settings as the exports take them: the format by its lower-case name
// (empty when the section names none the format table knows), the pixel limit and the depth.
ImageConversionChoice LoadConversionChoice(const std::string& section, const ImageConversionChoice& defaults)
{
  kImageConversionSettings settings;
  settings.Load(section, defaults.format, defaults.maxSize, defaults.colorBits);
  return ImageConversionChoice{settings.extension, settings.pixelLimit, settings.colorBits};
}

}  // namespace

void InstallImages(ModuleHooks& hooks)
{
  ImageServices services = GetImageServices();
  services.fileTypeFromExtension = [](const std::string& fileName) {
    return CISImageEx::GetFileTypeFromExtension(fileName);
  };
  services.makeImage = []() -> std::unique_ptr<IImageWrapper> { return std::make_unique<ImageWrapper>(); };
  services.makeThumbnailImage = []() -> std::unique_ptr<IThumbnailImage> { return std::make_unique<ImageWrapper>(); };
  InstallImageServices(std::move(services));
  ImageShapeServices shapes = GetImageShapeServices();
  shapes.conversionSettings = &LoadConversionChoice;
  SetImageShapeServices(std::move(shapes));
  InstallImageShape();
  hooks.startImaging = InitializeImaging;
  // Unload leaves the imaging library as it is: it stays loaded for the life of the process
  // (ImagingResidency.h), and so does its one initialisation, which a later load then finds done.
}
