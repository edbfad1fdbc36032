#include "images/startup/ImagesStartup.h"

#include "core/seams/libraries/ImageServices.h"
#include "core/seams/module/ModuleHooks.h"
#include "images/startup/ImageWrapper.h"
#include "imaging/CISImageEx.h"
#include "imaging/MagickSetup.h"

#include <memory>

void InstallImages(ModuleHooks& hooks)
{
  ImageServices services = GetImageServices();
  services.fileTypeFromExtension = [](const std::string& fileName) {
    return CISImageEx::GetFileTypeFromExtension(fileName);
  };
  services.makeImage = []() -> std::unique_ptr<IImageWrapper> { return std::make_unique<ImageWrapper>(); };
  InstallImageServices(std::move(services));
  hooks.startImaging = InitializeImaging;
  // Unload leaves the imaging library as it is: it stays loaded for the life of the process
  // (ImagingResidency.h), and so does its one initialisation, which a later load then finds done.
}
