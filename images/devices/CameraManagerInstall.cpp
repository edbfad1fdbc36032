/*
 * Assembles the camera manager at start-up from the camera layer, the per-user folder and the USB
 * notices, and reads the user's own camera from the settings.
 */
#include "images/devices/CameraManagerInstall.h"

#include "core/app/CAppCommon.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "images/devices/CWPDMgr.h"
#include "images/devices/CameraBackend.h"

#include <string>
#include <vector>

std::vector<std::string> ConfiguredCameras()
{
  const std::string model = IniReadString("Camera", "Model", "");
  const std::string port = IniReadString("Camera", "Port", "");
  // A separator inside the model would blur where the model ends and the port begins, so such a
  // setting names no camera.
  if (model.empty() || port.empty() || model.find(devices::kIdSeparator) != std::string::npos)
    return {};
  return {model + devices::kIdSeparator + port};
}

std::unique_ptr<IWPDMgr> MakeCameraManager()
{
  // The manager reaches the cameras through the installed layer: libgphoto2's, unless one is
  // installed already.
  if (!GetCameraBackend())
    InstallCameraBackend(devices::MakeGPhotoBackend(ConfiguredCameras));
  CWPDMgr::Options options;
  // Asked through a callback, the folder follows the globals current at that call; without globals
  // it is empty text.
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
