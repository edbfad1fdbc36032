/*
 * Passes registrations and counts on to the application object's device manager, looked up afresh
 * on each call; while either object is absent, a registration is dropped without notice and both
 * counts read 0.
 */
#include "ui/sidebars/DeviceNotices.h"

#include "core/app/CAppCommon.h"
#include "core/seams/module/IWPDMgr.h"

namespace {

IWPDMgr* ModuleDeviceManager()
{
  const CAppCommon* app = GetAppCommon();
  return app ? app->GetWPDMgr() : nullptr;
}

}  // namespace

void RegisterForDeviceNotices(TargetId target)
{
  if (IWPDMgr* manager = ModuleDeviceManager())
    manager->RegisterForDeviceNotifications(target);
}

int CountStillCaptureDevices()
{
  const IWPDMgr* manager = ModuleDeviceManager();
  return manager ? manager->GetDeviceCount() : 0;
}

int CountCameras()
{
  const IWPDMgr* manager = ModuleDeviceManager();
  return manager ? manager->GetCameraCount() : 0;
}
