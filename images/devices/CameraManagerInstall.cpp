#include "images/devices/CameraManagerInstall.h"

#include "core/app/CAppCommon.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "images/devices/CWPDMgr.h"
#include "images/devices/CameraBackend.h"

std::unique_ptr<IWPDMgr> MakeCameraManager()
{
  // The manager reaches the cameras through the installed layer: libgphoto2's, unless one is
  // installed already.
  if (!GetCameraBackend())
    InstallCameraBackend(devices::MakeGPhotoBackend());
  CWPDMgr::Options options;
  options.userFolder = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals ? globals->GetUserFldr() : std::string();
  };
  options.usbEvents = devices::MakeUdevUsbEvents;
  return std::make_unique<CWPDMgr>(MakeInstalledCameraBackend(), std::move(options));
}

bool IsCameraManagerInstalled()
{
  const CAppCommon* app = GetAppCommon();
  return app && dynamic_cast<const CWPDMgr*>(app->GetWPDMgr()) != nullptr;
}
