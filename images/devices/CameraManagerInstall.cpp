#include "images/devices/CameraManagerInstall.h"

#include "core/app/CAppCommon.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "images/devices/CWPDMgr.h"

std::unique_ptr<IWPDMgr> MakeCameraManager()
{
  CWPDMgr::Options options;
  options.userFolder = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals ? globals->GetUserFldr() : std::string();
  };
  options.watchUsb = true;
  return std::make_unique<CWPDMgr>(devices::MakeGPhotoBackend(), std::move(options));
}

bool IsCameraManagerInstalled()
{
  const CAppCommon* app = GetAppCommon();
  return app && dynamic_cast<const CWPDMgr*>(app->GetWPDMgr()) != nullptr;
}
